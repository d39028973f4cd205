#pragma once
// TSMAtualizacao: hands out the update files that an administrator places in the update folder
// ("Update/" in the application folder) and answers the point of sale's version questions. Files
// travel as the packed parameter list with one binary parameter "UPDATE" (host/uArquivoUpdate.h).
//
// A client's text names a file by its last name only (after the last "/" or "\"), always read inside
// the update folder; a path of the client's machine is never opened on the server. The fields belong
// to the session: VerificarVersao and VersaoDisponivel name the file that EnviarAtualizacao sends.
#include "platform/rpc/Session.h"
#include "platform/rtl/Variant.h"

#include <string>
#include <string_view>

class TSMAtualizacao : public rpc::TDSServerModule {
public:
    // The module class name the point of sale addresses (host::CreateServerClass reads it).
    static constexpr std::string_view ClassName = "TSMAtualizacao";

    TSMAtualizacao();
    ~TSMAtualizacao() override;

    // True when the update folder holds a newer program of the path's last name (the client's own
    // file counts as missing, version 0.0.0.0).
    bool VerificarVersao(const std::string& Arquivo);
    // The package (".zip") of the file named by the session's last VerificarVersao or VersaoDisponivel.
    rtl::Variant EnviarAtualizacao();
    // The clients' settings file "Arquivo.Ini".
    rtl::Variant EnviarArquivo();
    // The file of Arq's last name.
    rtl::Variant EnviarNovaVersao(const std::string& Arq);
    // "Nenhuma atualização disponível", "Sistema atualizado" or "ATUALIZAÇÃO DISPONÍVEL( <server's
    // version> )clique aqui para baixar!", comparing the digits of the client's version and of the
    // update folder's "ZGV_Cliente.exe" as integers.
    std::string VersaoDisponivel(const std::string& Arquivo);

private:
    std::string FArquivo; // the file in question (VerificarVersao, VersaoDisponivel)
    std::string FPasta;   // the update folder
};

// Registers the server class DSAtualizacao (module TSMAtualizacao) and its published methods.
namespace rpc {
class TDSServer;
}
void RegistrarSMAtualizacao(rpc::TDSServer& server);
