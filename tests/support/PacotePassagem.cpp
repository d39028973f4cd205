/*
 * Builds the empty seat packet from a fixed list of field definitions, converts packets to JSON
 * byte arrays and back, and opens an answer packet for reading. The list is written in two halves
 * that are joined on first use; the untouched-field names are taken from the second half.
 * PacotePassagemBytes walks the joined list, applies the caller's options and serializes a data
 * set that has definitions but no rows. PacoteAberto goes the other way: it loads the bytes into a
 * data set with a cursor, and its field readers see the row that cursor is on.
 */
#include "tests/support/PacotePassagem.h"

#include "platform/rtl/StrUtils.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <stdexcept>

namespace korvane::test {

namespace {

using namespace data;

// Only text fields carry a size from the list. The other helpers pass 0, and PacotePassagemBytes
// sets the size itself when an option turns a field into a BCD type.
CampoPassagem Texto(const char* nome, int tamanho) { return {nome, ftString, tamanho}; }
CampoPassagem Inteiro(const char* nome) { return {nome, ftInteger, 0}; }
CampoPassagem Moeda(const char* nome) { return {nome, ftCurrency, 0}; }
CampoPassagem Numero(const char* nome) { return {nome, ftFloat, 0}; }
CampoPassagem DataHora(const char* nome) { return {nome, ftDateTime, 0}; }
CampoPassagem Logico(const char* nome) { return {nome, ftBoolean, 0}; }

// Fields a confirmation writes or reads.
std::vector<CampoPassagem> CamposConfirmados()
{
    // The order here becomes the order of the field definitions in the packet. MemoriaDeCalculo is
    // spelled out because no helper makes an ftMemo field.
    return {
        Inteiro("Viagem_Id"), Texto("Empresa_Codigo", 5), Texto("Linha_Codigo", 10), Texto("Linha_Descricao", 100),
        Texto("Prefixo", 20), Texto("Sentido", 10), Texto("Marcacao_Sentido", 10), Texto("Categoria_Codigo", 10),
        Texto("Origem_Codigo", 10), Texto("Destino_Codigo", 10), Texto("Embarque_Codigo", 10),
        Texto("Desembarque_Codigo", 10), Texto("Origem_Nome", 120), Texto("Destino_Nome", 120),
        Texto("Embarque_Nome", 120), Texto("Desembarque_Nome", 120), DataHora("DataHoraSaida"),
        DataHora("DataHoraViagem"), Inteiro("Poltrona"), Texto("MotivoViagem", 100), Texto("Bilhete_Empresa", 5),
        Texto("Bilhete_Modelo", 10), Texto("Bilhete_Serie", 10), Inteiro("Bilhete_Numero"),
        Texto("Passageiro_Nome", 100), Texto("Passageiro_CPF", 20), Texto("Passageiro_RG", 20),
        Texto("Passageiro_OrgaoExp", 20), Texto("Passageiro_Telefone", 20), Texto("Passageiro_Celular", 20),
        Texto("Passageiro_Email", 100), Inteiro("Pessoa_Id"), Inteiro("Desconto_Id"), Moeda("TarifaReal"),
        Moeda("TarifaPromocional"), Texto("TarifaTipo", 20), Moeda("DescontoValor"), Moeda("DescontoLiquido"),
        Numero("DescontoPercentagem"), Texto("DescontoMsgPassagem", 60), Moeda("DescontoBeneficio"),
        Numero("ValorTotalPago"), Inteiro("Contrato_ItinerarioID"), Moeda("Contrato_ValorAcrescimo"),
        Moeda("Contrato_ValorDesconto"), Moeda("DescontoAutorizado"), Moeda("DescontoLimite"),
        Moeda("DescontoRecurso"), Moeda("DescontoEfetivo"), Moeda("Seguro"), Moeda("Adicional"),
        Moeda("TaxaEmbarque"), Moeda("SeguroTemp"), Moeda("AdicionalTemp"), Moeda("TaxaEmbarqueTemp"),
        Moeda("Pedagio"), Moeda("PedagioTemp"), Moeda("Balsa"), Moeda("BalsaTemp"), Numero("ICMS"),
        Numero("Outros"), Moeda("TarifaTela"), Moeda("TarifaPadrao"), DataHora("DataVenda"), Logico("Registrada"),
        Texto("Tipo", 2), Inteiro("Semaforo_Id"), Texto("RecursoTipo", 20), Inteiro("Precificacao_Id"),
        {"MemoriaDeCalculo", ftMemo, 0}, Moeda("TarifaPraticada"), Moeda("TarifaPrecificada"),
        Inteiro("ClasseTarifaria_Id"), Texto("ClasseTarifaria_Descricao", 60), Texto("ClasseTarifaria_Tipo", 20),
        Moeda("ClasseTarifaria_Percentual"), Moeda("ClasseTarifaria_ValorAcrescimo"), Moeda("TarifaGravar"),
        Numero("SeguroViagem"), Logico("eOperacaoSimultanea"),
    };
}

// Fields the point of sale and the ticket issue use, which no confirmation touches.
std::vector<CampoPassagem> CamposDoPdv()
{
    // Put a field here only if no confirmation writes it: each name also enters
    // CamposIntocadosPassagem, whose fields are expected to come back Null.
    return {
        Inteiro("Ordem"), Moeda("CashBack_Valor"), DataHora("Passageiro_DataNascimento"),
        Moeda("DescontoCupomDesconto"), Moeda("DescontoCupomDescontoValor"), Moeda("DescontoAvistaValor"),
        Numero("DescontoAVistaPercentual"), Moeda("TarifaLiquida"), Moeda("Total"), Texto("CupomDesconto", 30),
        Texto("PoltronaEspecial", 20), Texto("Passageiro_Genero", 10),
        Texto("Passageiro_Cidade_LocalidadeDescricao", 100), Inteiro("Passageiro_Cidade_LocalidadeId"),
        Texto("Passageiro_TipoCadastro", 20), Logico("Passageiro_EhDependente"), Texto("ModeloRmD", 10),
        Texto("SerieRmD", 10), Inteiro("NumeroRmD"), Logico("VendaCasada"), Inteiro("PassagemVendaCasada_Id"),
        Inteiro("PassagemVinculada_Id"), Logico("PassagemVinculada_Gravar"), Inteiro("IdAmigo"),
        Logico("ForcarTipoDeBilhete"), Inteiro("CortesiaAutorizacao_Id"), Logico("PodeSobrePorReserva"),
        Logico("MelhorIdade"), Logico("VoucherConfigurado"), Logico("MarcarTarifaMaior"), Texto("TipoBilhete", 10),
        Texto("Motivo_Codigo", 10), Logico("VendaEmAberto"), Logico("VendaCasadaIda"),
        Texto("Embarque_Alternativo", 10), Logico("eEmissaoTrechoATrecho"), Logico("JaTemDescontoPromocional"),
        Texto("VendaCasada_Empresa", 5), Texto("VendaCasada_Modelo", 10), Texto("VendaCasada_Serie", 10),
        Inteiro("VendaCasada_Bilhete"), Inteiro("CashBack_Id"), Texto("CashBack_Descricao", 60),
        Texto("CashBack_Tipo", 20), Numero("CashBack_Percentagem"), Moeda("CashBack_ValorTemp"),
        Inteiro("PasseLivre_Id"), Inteiro("Passageiro_Id"), Logico("PasseLivre_Acompanhante"),
        Inteiro("Fidelidade_Id"), Texto("Fidelidade_Descricao", 60), Numero("Fidelidade_Percentual"),
        Moeda("Fidelidade_ValorDesconto"), Inteiro("Conexao_Id"), Moeda("ValorPagoSubstituicao"),
    };
}

// Uses the same name comparison as the check on opcoes.Tipos. An empty list matches nothing, so
// default options leave out no field and make none required.
bool Contem(const std::vector<std::string>& lista, const std::string& nome)
{
    return std::any_of(lista.begin(), lista.end(), [&](const std::string& s) { return rtl::SameText(s, nome); });
}

} // namespace

const std::vector<CampoPassagem>& CamposPassagem()
{
    // Built once, on the first call, and then shared, so the returned reference stays valid
    // between calls.
    static const std::vector<CampoPassagem> campos = [] {
        auto v = CamposConfirmados();
        auto pdv = CamposDoPdv();
        v.insert(v.end(), pdv.begin(), pdv.end());
        return v;
    }();
    return campos;
}

const std::vector<std::string>& CamposOpcionaisPassagem()
{
    // Kept by hand: each name must also stand in CamposConfirmados. The list suits
    // OpcoesPacotePassagem::Sem, which then gives a packet from a client that defines none of
    // them.
    static const std::vector<std::string> nomes{"Pedagio",         "PedagioTemp",      "Balsa",
                                                "BalsaTemp",       "RecursoTipo",      "Precificacao_Id",
                                                "MemoriaDeCalculo", "TarifaPraticada", "TarifaPrecificada"};
    return nomes;
}

const std::vector<std::string>& CamposIntocadosPassagem()
{
    // Derived from CamposDoPdv rather than written out, so the two cannot drift apart.
    static const std::vector<std::string> nomes = [] {
        std::vector<std::string> v;
        for (const auto& c : CamposDoPdv()) v.push_back(c.Nome);
        return v;
    }();
    return nomes;
}

rtl::TBytes PacotePassagemBytes(const OpcoesPacotePassagem& opcoes)
{
    // A misspelt name in Tipos would otherwise match no field and leave the packet unchanged, so
    // it throws before any definition is built. Sem and Obrigatorios get no such check.
    for (const auto& [nome, tipo] : opcoes.Tipos)
        if (std::none_of(CamposPassagem().begin(), CamposPassagem().end(),
                         [&](const CampoPassagem& c) { return rtl::SameText(c.Nome, nome); }))
            throw std::invalid_argument("no packet field " + nome);
    TClientDataSet cds;
    for (const auto& c : CamposPassagem()) {
        // Leaving a field out wins over the other options for it, and the fields after it move up
        // one place.
        if (Contem(opcoes.Sem, c.Nome)) continue;
        TFieldDef def{c.Nome, c.Tipo, c.Tamanho, Contem(opcoes.Obrigatorios, c.Nome), 0};
        if (auto t = opcoes.Tipos.find(c.Nome); t != opcoes.Tipos.end()) {
            def.DataType = t->second;
            // BCD types need a scale and a precision the list does not hold. TarifaReal starts as
            // ftCurrency with size 0; with ftBCD asked for, it becomes 18 digits with 4 decimals.
            // Other replacement types keep the size from the list.
            if (def.DataType == ftBCD || def.DataType == ftFMTBcd) {
                def.Size = 4;
                def.Precision = 18;
            }
        }
        cds.FieldDefs().Add(def);
    }
    // These follow the whole list, in the name order of the std::map and not in the order the
    // caller wrote them.
    for (const auto& [nome, tipo] : opcoes.Mais) {
        TFieldDef def{nome, tipo, 0, false, 0};
        if (tipo == ftBCD || tipo == ftFMTBcd) {
            def.Size = 4;
            def.Precision = 18;
        }
        cds.FieldDefs().Add(def);
    }
    // The definitions must all be added by now, since the data set is created from them. No row is
    // appended, so Data returns a packet of definitions alone.
    cds.CreateDataSet();
    return cds.Data();
}

boost::json::array PacoteJson(const rtl::TBytes& bytes)
{
    boost::json::array a;
    a.reserve(bytes.size());
    // The bytes 1 and 255 become [1,255]; the cast stores them as signed JSON integers.
    for (std::uint8_t b : bytes) a.emplace_back(static_cast<int>(b));
    return a;
}

rtl::TBytes BytesDoJson(const boost::json::value& bytes)
{
    rtl::TBytes b;
    // Anything but an array of whole numbers throws. The values should lie between 0 and 255,
    // because the cast keeps only the low eight bits: 256 would become 0.
    for (const boost::json::value& n : bytes.as_array()) b.push_back(static_cast<std::uint8_t>(n.to_number<int>()));
    return b;
}

PacoteAberto::PacoteAberto(const rtl::TBytes& bytes)
{
    // Moving to the first row here lets a caller read fields without calling Linha first.
    cds_.SetData(bytes);
    cds_.First();
}

void PacoteAberto::Linha(int i)
{
    // Checked before the cursor moves, so a refused index leaves the current row as it was. With
    // two rows only 0 and 1 pass; an empty packet refuses every index.
    if (i < 0 || i >= cds_.RecordCount()) throw std::out_of_range("packet row " + std::to_string(i));
    // Starting again from the first row makes the result independent of where the cursor stood.
    // Row 2 is then reached by two calls to Next.
    cds_.First();
    for (int k = 0; k < i; ++k) cds_.Next();
}

std::vector<std::string> PacoteAberto::NaoNulos(const std::vector<std::string>& nomes) const
{
    // Keeps the order of `nomes`, so a test can compare the result with a literal list; an empty
    // result means that all of them were Null.
    std::vector<std::string> out;
    for (const auto& n : nomes)
        if (!cds_.FieldByName(n).IsNull()) out.push_back(n);
    return out;
}

} // namespace korvane::test
