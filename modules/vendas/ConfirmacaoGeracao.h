#pragma once
// The generations of the ticket confirmation on one engine (uSMVendasConfirmacaoFast.cpp) and one record
// writer (uSMVendasGravacaoFast.cpp): ConfirmarPassagemFast, ConfirmarPassagem_v3 and ConfirmarPassagem_v2
// are each one row of the table below. A row says where the generation's record and its satellites take
// their values from and which steps its engine runs; everything else is shared.
#include <vector>

namespace vendas::fast {

struct TEstadoFast;
struct TLinhaFast;
struct TPassoFast;

// Legacy Codigo (numbering company) of a new ticket.
enum class TRegraCodigo {
    EmpresaLinha,   // the agency's voucher company for a "VOUCHER" model, else Empresa_Codigo
    Contrato,       // the same, with a forced "02" taking the contract's company (requisitioned vouchers)
    EmpresaBilhete, // Bilhete_Empresa
};

// Toll column of the record.
enum class TRegraPedagio {
    ColunaOuAdicional, // Pedagio when the packet has it, else Adicional
    Coluna,            // Pedagio
    Adicional,         // Adicional
};

// Record field Tipo.
enum class TRegraTipo {
    Pacote,     // "5" by the row's MelhorIdade, the row's Tipo ("6" empty), "8" by the row's VoucherConfigurado
    Parametros, // "5" by TipoBilheteMelhorIdade, "8" by TipoVoucherConfigurado, else the row's Tipo
    Idoso,      // "5" by TipoBilheteMelhorIdade, else the row's Tipo
};

// Ticket type TipoBilh.
enum class TRegraTipoBilhete {
    Pacote,        // the row's TipoBilhete
    Atendimento,   // by mode and kind of service, the whole list
    AtendimentoV2, // by mode and kind of service, the older list
};

// Session agency into the record's Agencia.
enum class TRegraAgencia { Nenhuma, Confirmacao, Sempre };

// Operation text of the history note of a new ticket.
enum class TRegraHistorico { Fast, Atendimento, AtendimentoV2 };

// Fare, discount and tax values of the complement.
enum class TRegraComplemento {
    Beneficio,  // the benefit rules on the stored fare, the general ICMS rule, the OutrosTributos setting
    Colunas,    // the packet's columns, the Rondônia ICMS rule else the row's ICMS, the row's Outros
    ColunasV2,  // the packet's columns without intermediation, service fee, discount rule and birth date
};

struct TGeracaoConfirmacao {
    const char* Nome;          // prefix of the failure's debug line
    const char* LinhaEntrada;  // debug line at entry
    // ---- the record writer ----
    TRegraCodigo Codigo;
    bool EmpresaDaLinha;       // record Empresa := Empresa_Codigo (else Bilhete_Empresa)
    bool ArredondarTarifa;     // Tarifa := TarifaGravar to the cent, ties to even
    TRegraPedagio Pedagio;
    bool Balsa;                // Balsa when the packet has it (else 0)
    bool DescontoId;           // Desconto_Id on the record and the complement
    TRegraTipo Tipo;
    TRegraTipoBilhete TipoBilhete;
    TRegraAgencia Agencia;
    bool OrigemAgencia;        // CodOAg set and OpDigit emptied
    bool OpConfirSempre;       // OpConfir in both modes (else in confirmation mode only)
    bool ContratoDoPacote;     // NumReq := Contrato_ItinerarioID whatever the kind of service
    TRegraHistorico Historico;
    bool PedagioIntegrado;     // the integrated toll of an interstate leg
    bool ComponenteAVista;     // the cash-discount component
    TRegraComplemento Complemento;
    bool ItemBPeTurismo;       // sale items of BPe/voucher and tourism models (else ECF or printed form)
    bool PassagemIdConfirmacao; // pPassagem_Id also in confirmation mode
    bool ReciboVoucher;        // discount receipt under the voucher company, with the coupon
    bool EmbarqueAlternativo;
    bool MemoriaCalculo;
    bool CupomNoLiquido;       // the net discount also books the coupon use
    // ---- the engine ----
    const std::vector<TPassoFast>& (*Passos)();
    bool ExistentePorImpresso; // an existing record is completed only when Impresso.Utilizado
    bool SemPoltronaSemTrava;  // types "08" and "13": no seat check and no lock of theirs
    bool TrechoEVinculos;      // the sale's leg record and the closing links of lap children and companions
};

const TGeracaoConfirmacao& GeracaoFast();
const TGeracaoConfirmacao& GeracaoV3();
const TGeracaoConfirmacao& GeracaoV2();

} // namespace vendas::fast
