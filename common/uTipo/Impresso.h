/*
 * Carries printed-form stock data between a caller and the stock look-ups; the classes hold values
 * and have no logic beyond their defaults. A new object starts with empty strings, zero numbers
 * and false flags, and nothing in the classes checks what is stored later. The fields are public,
 * and the JSON_TRANSFER_CLASS line that closes a class lists them by name. A new field therefore
 * needs two edits, the member with its initialiser and its entry in that list.
 */
#pragma once
// Printed-form stock: the printed forms carried in requests and the stock and remittance filters.
// One family of the unit uTipo (common/uTipo.h includes them all).
#include "common/uTipo/Comum.h"

// Printed form (pre-printed ticket stock) and its state, used as query and answer of the stock look-ups.
class TImpresso {
public:
    std::int32_t Id{};
    std::string Empresa_Codigo;
    std::string Modelo_Codigo;
    std::string Serie_Codigo;
    std::int32_t Bilhete_Numero{};
    std::int32_t ProdutoIndividual_Id{};
    std::string Produto_Codigo;
    // First and last number are stored as given: the class neither compares nor swaps them, and a
    // default object holds 0 in both.
    std::int32_t Produto_NumeroInicial{};
    std::int32_t Produto_NumeroFinal{};
    bool ControlaEstoque{};
    bool ExisteEstoque{};
    std::string Seccionamento_Codigo;
    std::string Funcionario_CodigoSAT;
    std::string Tipo;
    std::string SubTipo;
    // From here on every state flag has a Set partner, and both start false. The pair tells three
    // cases apart: Cancelado=false with CanceladoSet=false is the untouched default, while false
    // with true is an explicit "not cancelled". Assigning Cancelado does not change CanceladoSet,
    // so write both.
    bool Informatizado{};
    bool InformatizadoSet{};
    bool Cancelado{};
    bool CanceladoSet{};
    bool Utilizado{};
    bool UtilizadoSet{};
    bool Destruido{};
    bool DestruidoSet{};
    bool EmTransito{};
    bool EmTransitoSet{};
    bool Extraviado{};
    bool ExtraviadoSet{};

    // The groups are bases, public, protected and private members, in that order; all fields here
    // are public, so the other three stay empty.
    JSON_TRANSFER_CLASS(TImpresso, "uTipo", (),
        (Id, Empresa_Codigo, Modelo_Codigo, Serie_Codigo, Bilhete_Numero, ProdutoIndividual_Id, Produto_Codigo,
         Produto_NumeroInicial, Produto_NumeroFinal, ControlaEstoque, ExisteEstoque, Seccionamento_Codigo,
         Funcionario_CodigoSAT, Tipo, SubTipo, Informatizado, InformatizadoSet, Cancelado, CanceladoSet,
         Utilizado, UtilizadoSet, Destruido, DestruidoSet, EmTransito, EmTransitoSet, Extraviado, ExtraviadoSet),
        (),
        ())
};

// Printed form carried inside requests.
class TImpressoPersistent {
public:
    // Unlike TImpresso this class has no Id, no product code or number range and no Set partners,
    // so a false state cannot be told from one that was never filled in.
    std::string Empresa_Codigo;
    std::string Modelo_Codigo;
    std::string Serie_Codigo;
    std::int32_t Bilhete_Numero{};
    std::int32_t ProdutoIndividual_Id{};
    bool ControlaEstoque{};
    bool ExisteEstoque{};
    std::string Seccionamento_Codigo;
    std::string Funcionario_CodigoSAT;
    std::string Tipo;
    std::string SubTipo;
    bool Informatizado{};
    bool Cancelado{};
    bool Utilizado{};
    bool Destruido{};
    bool EmTransito{};
    bool Extraviado{};

    JSON_TRANSFER_CLASS(TImpressoPersistent, "uTipo", (),
        (Empresa_Codigo, Modelo_Codigo, Serie_Codigo, Bilhete_Numero, ProdutoIndividual_Id, ControlaEstoque,
         ExisteEstoque, Seccionamento_Codigo, Funcionario_CodigoSAT, Tipo, SubTipo, Informatizado, Cancelado,
         Utilizado, Destruido, EmTransito, Extraviado),
        (),
        ())
};

// Filter of the printed-form stock.
class TConsEstoqueIntervalo {
public:
    std::string Seccionamento_Codigo;
    std::string Funcionario_Codigo;
    std::string Produto_Codigo;
    // Same value and Set pairing as in TImpresso, but without Informatizado.
    bool Utilizado{};
    bool UtilizadoSet{};
    bool Cancelado{};
    bool CanceladoSet{};
    bool Destruido{};
    bool DestruidoSet{};
    bool EmTransito{};
    bool EmTransitoSet{};
    bool Extraviado{};
    bool ExtraviadoSet{};
    std::string Tipo;

    JSON_TRANSFER_CLASS(TConsEstoqueIntervalo, "uTipo", (),
        (Seccionamento_Codigo, Funcionario_Codigo, Produto_Codigo, Utilizado, UtilizadoSet, Cancelado,
         CanceladoSet, Destruido, DestruidoSet, EmTransito, EmTransitoSet, Extraviado, ExtraviadoSet, Tipo),
        (),
        ())
};

// Filter of printed-form remittances.
class TRemessaEstoqueClass {
public:
    std::string Agencia_Codigo;
    // Confirmada, Estornada and Recebido are integers without a Set partner, so an unfilled
    // criterion reads the same as an explicit 0.
    std::int32_t Confirmada{};
    std::int32_t Estornada{};
    std::string AgenteOrigem_Codigo;
    std::string AgenteDestino_Codigo;
    std::string Agencia_Origem_Codigo;
    std::string Agencia_Destino_Codigo;
    rtl::TDateTime DataRemessaInicial{};
    rtl::TDateTime DataRemessaFinal{};
    std::int32_t Recebido{};
    rtl::TDateTime DataRecInicial{};
    rtl::TDateTime DataRecFinal{};

    JSON_TRANSFER_CLASS(TRemessaEstoqueClass, "uTipo", (),
        (Agencia_Codigo, Confirmada, Estornada, AgenteOrigem_Codigo, AgenteDestino_Codigo,
         Agencia_Origem_Codigo, Agencia_Destino_Codigo, DataRemessaInicial, DataRemessaFinal, Recebido,
         DataRecInicial, DataRecFinal),
        (),
        ())
};
