#pragma once
// What the BPe client's tests share: a temporary home for the client's files, a filled model of one
// ticket, the errors the component reported, the JSON of a request read back, and the files of a
// home folder.
#include "common/ZuUtils.h"
#include "modules/bpe/ZuBPe.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace bpetest {

namespace fs = std::filesystem;

// The test program's home folder (made once, before the configuration is first read, so that the INI
// path stays valid for the whole program), emptied when a test takes it and when it lets go.
class HomeTemporaria {
public:
    HomeTemporaria() : pasta_(Pasta0()) { Esvaziar(); }
    ~HomeTemporaria() { Esvaziar(); }
    const std::string& Pasta() const { return pasta_; }

    // The files of a sub-folder, sorted by name; empty when it does not exist.
    std::vector<std::string> Arquivos(const std::string& sub) const
    {
        std::vector<std::string> out;
        std::error_code ec;
        if (!fs::is_directory(fs::path(pasta_) / sub, ec)) return out;
        for (const auto& e : fs::directory_iterator(fs::path(pasta_) / sub)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

    static const std::string& Pasta0()
    {
        static const std::string pasta = [] {
            std::string modelo = (fs::temp_directory_path() / "korvane-bpe-XXXXXX").string();
            if (!::mkdtemp(modelo.data())) throw std::runtime_error("mkdtemp failed");
            SetPastaAplicacao(modelo);
            static const std::string feita = modelo;
            std::atexit([] {
                std::error_code ec;
                fs::remove_all(feita, ec);
            });
            return modelo;
        }();
        return pasta;
    }
private:
    void Esvaziar()
    {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(pasta_, ec)) fs::remove_all(e.path(), ec);
    }
    std::string pasta_;
};

inline std::string Ler(const std::string& caminho)
{
    std::ifstream in(caminho, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The keys of an object, in order.
inline std::vector<std::string> Chaves(const boost::json::value& v)
{
    std::vector<std::string> out;
    for (const auto& m : v.as_object()) out.emplace_back(m.key());
    return out;
}

// The home is made before any test runs, so the configuration always reads its INI.
class AmbienteBPe : public testing::Environment {
public:
    void SetUp() override { (void)HomeTemporaria::Pasta0(); }
};
inline testing::Environment* const kAmbienteBPe = testing::AddGlobalTestEnvironment(new AmbienteBPe);

// A ticket as the module fills it: a normal emission from Curitiba to Londrina, paid in cash.
inline void Preencher(TZuBPE& c)
{
    c.LimparDadosClasse();
    c.TimeZone = -180;
    c.Usuario_Id = 77;
    c.DadosVenda.VendaItemBPe_Id = 5001;
    auto& i = c.Identificacao;
    i.CodigoUF = 41;
    i.ChaveAcesso = "41190512345678000190630010000000171000000171";
    i.TipoBPe = 0;
    i.TipoAmbiente = 2;
    i.DataHoraEmissao = rtl::EncodeDateTime(2019, 5, 3, 14, 20, 0, 0);
    i.TipoEmissao = 1;
    i.PresencaComprador = 1;
    i.UFInicioViagem = "PR";
    i.CodigoInicioViagem = "4106902";
    i.UFFimViagem = "PR";
    i.CodigoFimViagem = "4113700";
    i.Serie = "001";
    i.Numero = 17;
    auto& e = c.Emitente;
    e.CNAE = 4922101;
    e.CNPJ = "12345678000190";
    e.InscricaoEstadual = "9012345678";
    e.RazaoSocial = "Viação Horizonte Ltda";
    e.NomeFantasia = "Horizonte";
    e.CRT = 3;
    e.TAR = "TAR-1";
    e.Endereco.CodigoMunicipio = "4106902";
    e.Endereco.NomeMunicipio = "Curitiba";
    e.Endereco.UF = "PR";
    e.Endereco.Bairro = "Rebouças";
    e.Endereco.Logradouro = "Avenida Sete de Setembro";
    e.Endereco.Numero = 1500;
    e.Endereco.CEP = "80230000";
    auto& p = c.Passagem;
    p.OrigemCodigo = "8801";
    p.OrigemDescricao = "Curitiba";
    p.OrigemUF = "PR";
    p.DestinoCodigo = "8802";
    p.DestinoDescricao = "Londrina";
    p.DataHoraEmbarque = rtl::EncodeDateTime(2019, 5, 3, 22, 0, 0, 0);
    p.PassagemId = 88001;
    p.Passageiro.Nome = "Maria da Silva";
    p.Passageiro.CPF = "12345678909";
    p.Passageiro.TipoDocumento = 1;
    p.Passageiro.NumeroDocumento = "12.345.678-9";
    auto& v = c.Viagem;
    v.CodigoLinha = "8801";
    v.DescricaoLinha = "Curitiba - Londrina";
    v.TipoViagem = "00";
    v.TipoServicoCategoria = 1;
    v.TipoTrecho = 1;
    v.Acomodacao = 1;
    v.Poltrona = "05";
    v.Sentido = "Ida";
    v.DataHoraViagem = p.DataHoraEmbarque;
    c.Valor.Total = 98.8;
    c.Valor.Pago = 100;
    c.Valor.Troco = 1.2;
    c.Valor.Componentes = {{"01", 93.8, "Tarifa"}, {"02", 5, "TAXA EMBARQUE"}};
    c.Impostos.Tipo = TTipoICMS_BPe::tpICMS00;
    c.Impostos.CST = "00";
    c.Impostos.ICMS.ValorBaseDeCalculo = 98.8;
    c.Impostos.ICMS.Aliquota = 12;
    c.Impostos.ICMS.Valor = 11.86;
    c.Pagamento = {TZuBPe_Pagamento{"01", 100, {}}};
}

// The errors the component reported, in order.
struct Erros {
    std::vector<std::pair<int, std::string>> lista;
    void Ligar(TZuBPE& c)
    {
        c.OnErro = [this](std::int32_t codigo, const std::string& texto) { lista.emplace_back(codigo, texto); };
    }
};

} // namespace bpetest
