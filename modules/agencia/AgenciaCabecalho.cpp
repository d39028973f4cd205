/*
 * Reads the line, company and agency data that trip reports print in their headers, and turns a
 * line's route into a text in which agencies can be compared by position. Each query runs through
 * AbrirLeitura with its codes bound as parameters, and a lookup that finds nothing yields an empty
 * value instead of an error. EmpresaDoCabecalho builds on the two company lookups and relies on
 * that empty result to fall back to the current company. AgenciasRotaLinha must run before
 * PosicaoRota, which works on the text it returns.
 */
#include "modules/agencia/AgenciaCabecalho.h"

#include "host/uParametro.h"
#include "modules/agencia/AgenciaViagemSql.h"

#include <algorithm>

namespace agencia {

// Stops at the same kilometre are ordered by row id, which keeps the text stable between calls. A
// line without a route in that direction gives an empty text, in which PosicaoRota finds nothing.
std::string AgenciasRotaLinha(const std::string& Linha_Codigo, const std::string& Sentido)
{
    auto q = AbrirLeitura("SELECT Seccionamento.Codigo FROM Linha"
                          " JOIN ItinerarioLinhaRota ON ItinerarioLinhaRota.Linha_Id = Linha.Id"
                          " JOIN LinhaKmTempo ON LinhaKmTempo.ItinerarioLinhaRota_Id = ItinerarioLinhaRota.Id"
                          " JOIN ComplementoRota ON ComplementoRota.Id = LinhaKmTempo.ComplementoRota_Id"
                          " JOIN Seccionamento ON Seccionamento.Id = ComplementoRota.Seccionamento_Id"
                          " WHERE Linha.Codigo = :Linha_Codigo AND LinhaKmTempo.Sentido = :Sentido"
                          " ORDER BY LinhaKmTempo.KmPercurso, LinhaKmTempo.Id",
                          {{"Linha_Codigo", Linha_Codigo}, {"Sentido", Sentido}});
    std::string rota;
    for (q->First(); !q->Eof(); q->Next()) rota += q->FieldByName("Codigo").AsString() + "|";
    return rota;
}

// In "0001|0002|0003|" the code "0002" is compared with the segment at offset 0, then with the one
// at offset 5, and gives 6. The numbers are offsets, not stop counts (the three codes give 1, 6
// and 11), so use them just to compare order. A repeated code gives its first position.
int PosicaoRota(const std::string& rota, const std::string& codigo)
{
    if (codigo.empty()) return 0;
    std::size_t inicio = 0;
    while (inicio < rota.size()) {
        const std::size_t fim = rota.find('|', inicio);
        // A last segment without a closing "|" runs to the end of the text and is compared as
        // well.
        const std::size_t n = (fim == std::string::npos ? rota.size() : fim) - inicio;
        if (rota.compare(inicio, n, codigo) == 0 && n == codigo.size()) return static_cast<int>(inicio) + 1;
        if (fim == std::string::npos) break;
        inicio = fim + 1;
    }
    return 0;
}

namespace {

// The column name becomes part of the statement text, so pass a literal, as the two callers below
// do; the line code is bound. The inner joins give an empty Empresa when the column is null or its
// person has no PessoaEmpresa row.
Empresa EmpresaPor(const char* coluna, const std::string& Linha_Codigo)
{
    auto q = AbrirLeitura(std::string("SELECT PessoaEmpresa.Codigo, Pessoa.Nome FROM Linha"
                                      " JOIN Pessoa ON Pessoa.Id = Linha.") +
                              coluna +
                              " JOIN PessoaEmpresa ON PessoaEmpresa.Pessoa_Id = Pessoa.Id"
                              " WHERE Linha.Codigo = :Linha_Codigo LIMIT 1",
                          {{"Linha_Codigo", Linha_Codigo}});
    if (q->IsEmpty()) return {};
    return {q->FieldByName("Codigo").AsString(), q->FieldByName("Nome").AsString()};
}

} // namespace

Empresa EmpresaLinha(const std::string& Linha_Codigo) { return EmpresaPor("Pessoa_Id", Linha_Codigo); }

Empresa EmpresaAnteriorLinha(const std::string& Linha_Codigo) { return EmpresaPor("EmpresaAnterior_Id", Linha_Codigo); }

EmpresaCabecalho EmpresaDoCabecalho(const std::string& Linha_Codigo, rtl::TDateTime DataSaida)
{
    const rtl::TDateTime abertura = Parametro().AsDate("DataAberturaTARNELO");
    const std::string tarnelo = Parametro().AsString("CodigoEmpresaTARNELO");
    const Empresa atual = EmpresaLinha(Linha_Codigo);
    EmpresaCabecalho e;
    e.Cabecalho = atual;
    // The comparison is strict: a departure at the opening date itself keeps the current company.
    // A line without a previous company keeps it for earlier departures too.
    if (static_cast<double>(abertura) > static_cast<double>(DataSaida)) {
        const Empresa anterior = EmpresaAnteriorLinha(Linha_Codigo);
        if (!anterior.Codigo.empty()) e.Cabecalho = anterior;
    }
    e.Bilhetes1 = e.Bilhetes2 = e.Cabecalho.Codigo;
    // With current company "10" equal to the parameter and previous company "20", a departure
    // after the opening gives header "10" and tickets "10" and "20"; without a previous company
    // both are "10". Before the opening the header is "20", and both ticket codes are "20".
    if (e.Cabecalho.Codigo == tarnelo) {
        e.Bilhetes1 = atual.Codigo;
        e.Bilhetes2 = EmpresaAnteriorLinha(Linha_Codigo).Codigo;
        if (e.Bilhetes2.empty()) e.Bilhetes2 = e.Bilhetes1;
    }
    return e;
}

namespace {

// Shared tail of the two queries below. It starts with a blank so that it can follow a select list
// directly, and that list must use the aliases Origem and Destino.
const char* const kExtremos = " FROM Linha"
                              " JOIN Seccionamento AS Origem ON Origem.Id = Linha.SeccionamentoOrigem_Id"
                              " JOIN Seccionamento AS Destino ON Destino.Id = Linha.SeccionamentoDestino_Id"
                              " WHERE Linha.Codigo = :Linha_Codigo";

} // namespace

std::string OrigemDestinoLinha(const std::string& Linha_Codigo)
{
    auto q = AbrirLeitura(std::string("SELECT CONCAT(Origem.Nome, ' x ', Destino.Nome) AS Texto") + kExtremos,
                          {{"Linha_Codigo", Linha_Codigo}});
    return q->IsEmpty() ? std::string() : q->FieldByName("Texto").AsString();
}

std::string OrigemDestinoLinhaTexto(const std::string& Linha_Codigo, int Sentido)
{
    auto q = AbrirLeitura(std::string("SELECT Origem.Nome AS Origem, Destino.Nome AS Destino") + kExtremos,
                          {{"Linha_Codigo", Linha_Codigo}});
    if (q->IsEmpty()) return {};
    std::string o = q->FieldByName("Origem").AsString(), d = q->FieldByName("Destino").AsString();
    // Direction 1 keeps the line's own order; any other value swaps the ends, so a line from A to
    // B reads "Origem.: B - Destino: A".
    if (Sentido != 1) std::swap(o, d);
    return "Origem.: " + o + " - Destino: " + d;
}

std::string Cortar(const std::string& texto, std::size_t largura)
{
    // Widths count characters, not bytes: cut on a character boundary.
    std::size_t chars = 0, i = 0;
    while (i < texto.size() && chars < largura) {
        const unsigned char c = static_cast<unsigned char>(texto[i]);
        // The lead byte of a UTF-8 character tells its length: "ç" is C3 A7, and 0xC3 >> 5 is 6,
        // so two bytes are taken together.
        i += c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
        ++chars;
    }
    // A text that breaks off inside a character can push i past the end, hence the limit.
    return texto.substr(0, std::min(i, texto.size()));
}

std::string NomeSeccionamento(const std::string& Codigo)
{
    auto q = AbrirLeitura("SELECT Nome FROM Seccionamento WHERE Codigo = :Codigo LIMIT 1", {{"Codigo", Codigo}});
    std::string nome = Cortar(q->IsEmpty() ? std::string() : q->FieldByName("Nome").AsString(), 30);
    std::size_t chars = 0;
    // Continuation bytes (10xxxxxx) are not counted, so "São Paulo", 10 bytes but 9 characters,
    // gets 21 blanks. Cortar has left at most 30 characters of well-formed UTF-8, which keeps the
    // unsigned 30 - chars from wrapping.
    for (unsigned char c : nome)
        if ((c & 0xC0) != 0x80) ++chars;
    return nome + std::string(30 - chars, ' ');
}

bool TrechoEstadual(const std::string& Origem, const std::string& Destino)
{
    auto q = AbrirLeitura("SELECT Func_VerificaTrechoEstadual(:Origem, :Destino) AS Estadual",
                          {{"Origem", Origem}, {"Destino", Destino}});
    return !q->IsEmpty() && q->FieldByName("Estadual").AsInteger() == 1;
}

} // namespace agencia
