#pragma once
// Transfer classes of the unit uLayoutImpressao: the print layout of one ticket on a computerised
// form (TLayout) and its positioned fields (TImpressao). The point of sale prints the fields at their
// positions; the server prints nothing. Both travel in the marshaller's object form with their field
// names (FAltura ..., FCampo ...); the layout's list owns its fields.
#include "common/uBaseObject.h"

#include <cstdint>
#include <memory>
#include <string>

// One positioned field: the value to print, the fixed texts around it, its position and font.
class TImpressao : public TZuBaseObject {
public:
    JSON_PROPERTY_FIELD(std::string, Campo, FCampo)
    JSON_PROPERTY_FIELD(std::int32_t, Superior, FSuperior)
    JSON_PROPERTY_FIELD(std::int32_t, Esquerda, FEsquerda)
    JSON_PROPERTY_FIELD(std::string, Prefixo, FPrefixo)
    JSON_PROPERTY_FIELD(std::string, Sufixo, FSufixo)
    JSON_PROPERTY_FIELD(std::int32_t, FonteTamanho, FFonteTamanho)
    JSON_PROPERTY_FIELD(bool, FonteNegrito, FFonteNegrito)
    JSON_PROPERTY_FIELD(bool, FonteItalico, FFonteItalico)
    JSON_PROPERTY_FIELD(bool, FonteSublinhado, FFonteSublinhado)

private:
    std::string FCampo;
    std::string FPrefixo;
    std::int32_t FSuperior{};
    std::string FSufixo;
    std::int32_t FEsquerda{};
    bool FFonteSublinhado{};
    bool FFonteNegrito{};
    bool FFonteItalico{};
    std::int32_t FFonteTamanho{};

    JSON_TRANSFER_CLASS(TImpressao, "uLayoutImpressao", (TZuBaseObject), (), (),
        (FCampo, FPrefixo, FSuperior, FSufixo, FEsquerda, FFonteSublinhado, FFonteNegrito, FFonteItalico,
         FFonteTamanho))
};

// The layout of one ticket: page height and width, lines per page, the terminal's printer (empty when
// none is configured) and the printed fields in template order. Created with its empty list.
class TLayout : public TZuBaseObject {
public:
    TLayout();

    using TDados = json::TObjectList<TImpressao>;

    JSON_PROPERTY_FIELD(std::string, Impressora, FImpressora)
    JSON_PROPERTY_FIELD(std::string, LPP, FLPP)
    JSON_PROPERTY_FIELD(std::int32_t, Altura, FAltura)
    JSON_PROPERTY_FIELD(std::int32_t, Largura, FLargura)
    JSON_PROPERTY_FIELD(std::shared_ptr<TDados>, Dados, FDados)

private:
    std::int32_t FAltura{};
    std::int32_t FLargura{};
    std::string FLPP;
    std::string FImpressora;
    std::shared_ptr<TDados> FDados;

    JSON_TRANSFER_CLASS(TLayout, "uLayoutImpressao", (TZuBaseObject), (), (),
        (FAltura, FLargura, FLPP, FImpressora, FDados))
};
