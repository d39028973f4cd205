#pragma once
// A local stand-in for the maker's sales API (version 4), under the base path /api/v4: the CPF
// validation GET person/zgv/validate_cpf/<cpf> and the loyalty GET person/zgv/fidelity. It records
// every request and answers as scripted: success, 404, the two kinds of 422, 500, or silence.
// The travel-insurance routes (GET sales/zgv/insurance_auth_token and
// sales/zgv/download_insurance_link_qrcode) answer their own scripted replies, and so does the payment
// status GET sales/zgv/payment_status/<id>.
#include "tests/fakes/FakeHttp.h"

#include <mutex>
#include <string>
#include <vector>

namespace fakes {

class FakeApiVendas {
public:
    enum class Modo { Sucesso, NaoEncontrado, CpfInvalido, Recusado, ErroServidor, Silencio };

    FakeApiVendas();
    explicit FakeApiVendas(const TlsHttp& tls); // over HTTPS

    // The base address, without a final "/" (with one when asked), on the host given.
    std::string UrlBase(bool barraFinal = false, const std::string& host = "127.0.0.1") const;

    void DefinirModo(Modo modo) { modo_ = modo; }
    // The body of a successful CPF validation.
    void RespostaCpf(const std::string& corpoJson) { corpoCpf_ = corpoJson; }
    // The body of a successful loyalty answer.
    void RespostaFidelidade(const std::string& corpoJson) { corpoFidelidade_ = corpoJson; }
    // How long a silent answer is held back.
    void Silenciar(int ms) { silencioMs_ = ms; }

    std::vector<PedidoHttp> Pedidos() const { return http_.Pedidos(); }

    // ---- Travel insurance: the insurer token and the QR-code link of a sale -----------------------
    void RespostaTokenSeguro(RespostaHttp r) { tokenSeguro_ = std::move(r); }
    void RespostaQRCodeSeguro(RespostaHttp r) { qrCodeSeguro_ = std::move(r); }

    // ---- Payment status of an internet sale: the reply to every payment id -------------------------
    void RespostaStatusPagamento(RespostaHttp r) { statusPagamento_ = std::move(r); }
    // A reply whose "statuses" elements carry these status names as their third member, in order.
    static RespostaHttp StatusPagamento(const std::vector<std::string>& statuses);

private:
    RespostaHttp Atender(const PedidoHttp& p);
    void Iniciar();

    FakeHttp http_;
    Modo modo_ = Modo::Sucesso;
    std::string corpoCpf_;
    std::string corpoFidelidade_ = R"({"active":true})";
    int silencioMs_ = 2000;
    RespostaHttp tokenSeguro_ = RespostaHttp::Json(R"({"access_token":"tok-88-3f9a1c","token_type":"Bearer"})");
    RespostaHttp qrCodeSeguro_ = RespostaHttp::Json(R"({"link_qrcode":"https://vendas.test/qr/88001"})");
    RespostaHttp statusPagamento_ = StatusPagamento({"Pendente"});
};

} // namespace fakes
