// TZuBPE: the local XML of a ticket (tag names of the service's request, in the BPe namespace;
// nothing is signed) and its reading back into the model.
#include "modules/bpe/ZuBPe.h"

#include "common/ZuUtils.h"
#include "modules/bpe/ZuBPe.Gerador.h"
#include "modules/bpe/ZuBPe.Leitor.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"

#include <cerrno>
#include <cstring>
#include <fstream>

using T = TBPeTipoCampo;

namespace {

// The address group of the buyer (with its country) or of the agency, all fields optional.
void EscreverEndereco(TZuBPeGerador& g, const std::string& grupo, const TZuBPe_Endereco& e, const TZuBPe_CompradorEndereco* pais)
{
    // The group is opened and closed here, so a caller places it inside its own open group:
    // GerarXML calls this between "comp" and "/comp" for the buyer and between "Agencia" and
    // "/Agencia" for the agency.
    g.wGrupo(grupo, "", false);
    g.wCampoN(T::tcStr, "xLgr", e.Logradouro);
    g.wCampoN(T::tcInt, "nro", e.Numero);
    g.wCampoN(T::tcStr, "xCpl", e.Complemento);
    g.wCampoN(T::tcStr, "xBairro", e.Bairro);
    g.wCampoN(T::tcStr, "cMun", e.CodigoMunicipio);
    g.wCampoN(T::tcStr, "xMun", e.NomeMunicipio);
    g.wCampoN(T::tcStr, "CEP", e.CEP);
    g.wCampoN(T::tcStr, "UF", e.UF);
    // The pointer decides whether the country is written. For the buyer the same address object
    // arrives twice, as the plain address and as the one that knows its country; the agency passes
    // nullptr and gets neither cPais nor xPais.
    if (pais) {
        g.wCampoN(T::tcInt, "cPais", pais->CodigoPais);
        g.wCampoN(T::tcStr, "xPais", pais->NomePais);
    }
    g.wCampoN(T::tcStr, "Fone", e.Telefone);
    g.wCampoN(T::tcStr, "Email", e.Email);
    // The closing name is built from the same argument as the opening one, so the two tags cannot
    // drift apart when a new caller brings another group name.
    g.wGrupo("/" + grupo, "", false);
}

} // namespace

// Builds the whole document from the model in a local generator, one group after the other, and
// hands the text to FXml in the last statement. If something throws on the way, FXml still holds
// its previous text. Each group opened needs its "/" counterpart in reverse order, because the
// nesting comes solely from the sequence of these calls. LerXml looks groups up by the same names,
// so a renamed group has to change in both methods.
void TZuBPE::GerarXML(bool Assinar)
{
    (void)Assinar; // no signature is made
    TZuBPeGerador g;
    g.ArquivoFormatoXML.clear();
    g.wTexto("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    // Attributes travel inside the group name when a group is opened; the closing call at the end
    // gives the bare name, "/BPe", since an XML end tag carries no attributes.
    g.wGrupo("BPe xmlns=\"http://www.portalfiscal.inf.br/bpe\"", "", false);
    // The key comes from Resposta, not from Identificacao, so it has to be there before the XML is
    // generated. With an empty key the attribute is just "BPe". LerXml reads Id and versao back
    // from this tag, and refuses a text without a numeric versao.
    g.wGrupo("infBPe Id=\"BPe" + Resposta.ChaveAcesso + "\" versao=\"1.0\"", "", false);

    const TZuBPe_Identificacao& i = Identificacao;
    g.wGrupo("identificacao", "", false);
    g.wCampoO(T::tcInt, "codigo_uf", i.CodigoUF);
    g.wCampoO(T::tcStr, "serie", i.Serie);
    // The number is turned into text first, so zero is passed on as "0" and not as an empty value.
    g.wCampoO(T::tcStr, "numero", std::to_string(i.Numero));
    g.wCampoO(T::tcInt, "tipo_bpe", i.TipoBPe);
    g.wCampoO(T::tcInt, "tipo_ambiente", i.TipoAmbiente);
    g.wCampoN(T::tcStr, "mod", i.Modelo);
    g.wCampoO(T::tcDatHor, "data_hora_emissao", i.DataHoraEmissao);
    g.wCampoO(T::tcInt, "tipo_emissao", i.TipoEmissao);
    g.wCampoO(T::tcInt, "presenca_comprador", i.PresencaComprador);
    g.wCampoO(T::tcStr, "uf_inicio_viagem", i.UFInicioViagem);
    g.wCampoO(T::tcStr, "codigo_inicio_viagem", i.CodigoInicioViagem);
    g.wCampoO(T::tcStr, "uf_fim_viagem", i.UFFimViagem);
    g.wCampoO(T::tcStr, "codigo_fim_viagem", i.CodigoFimViagem);
    // Emission type 2 is contingency: only then do the entry time and the justification belong in
    // the ticket. The same value makes DoOnErro stay silent.
    if (i.TipoEmissao == 2) {
        g.wCampoN(T::tcDatHor, "data_hora_entrada_contigencia", i.DataHoraEntradaContingencia);
        g.wCampoN(T::tcStr, "justificativa_contigencia", i.JustificativaContingencia);
    }
    g.wGrupo("/identificacao", "", false);

    const TZuBPe_Emitente& e = Emitente;
    g.wGrupo("emitente", "", false);
    g.wCampoO(T::tcInt, "cnae", e.CNAE);
    g.wCampoO(T::tcStr, "cnpj", e.CNPJ);
    g.wCampoO(T::tcStr, "inscricao_estadual", e.InscricaoEstadual);
    g.wCampoO(T::tcStr, "nome_ou_razao_social", e.RazaoSocial);
    g.wCampoO(T::tcStr, "inscricao_municipal", e.InscricaoMunicipal);
    g.wCampoO(T::tcInt, "codigo_regime_tributario", e.CRT);
    g.wCampoN(T::tcStr, "termo_de_autorizacao_de_servico_regular", e.TAR);
    // This address is written out by hand because its tags differ from those of EscreverEndereco,
    // for example "logradouro" instead of "xLgr" and "numero" instead of "nro". LerXml reads these
    // long names, so the helper cannot replace this block as it is.
    g.wGrupo("endereco", "", false);
    g.wCampoN(T::tcStr, "codigo_municipio", e.Endereco.CodigoMunicipio);
    g.wCampoN(T::tcStr, "nome_municipio", e.Endereco.NomeMunicipio);
    g.wCampoN(T::tcStr, "uf", e.Endereco.UF);
    g.wCampoN(T::tcStr, "bairro", e.Endereco.Bairro);
    g.wCampoN(T::tcStr, "logradouro", e.Endereco.Logradouro);
    g.wCampoN(T::tcInt, "numero", e.Endereco.Numero);
    g.wCampoN(T::tcStr, "xCpl", e.Endereco.Complemento);
    g.wCampoN(T::tcStr, "CEP", e.Endereco.CEP);
    g.wCampoN(T::tcStr, "Fone", e.Endereco.Telefone);
    g.wCampoN(T::tcStr, "Email", e.Endereco.Email);
    g.wGrupo("/endereco", "", false);
    g.wGrupo("/emitente", "", false);

    // The name alone decides whether there is a buyer: a CNPJ or CPF without a name does not
    // produce the group.
    if (!Comprador.Nome.empty()) {
        const TZuBPe_Comprador& c = Comprador;
        g.wGrupo("comp", "", false);
        g.wCampoN(T::tcStr, "xNome", c.Nome);
        g.wCampoN(T::tcStr, "CNPJ", c.CNPJ);
        g.wCampoN(T::tcStr, "CPF", c.CPF);
        // The model keeps this document as text while the field is written as an integer. An empty
        // or non-numeric text becomes 0 instead of raising an error.
        g.wCampoN(T::tcInt, "idEstrangeiro", rtl::StrToInt64Def(c.IdEstrangeiro, 0));
        g.wCampoN(T::tcStr, "IE", c.IE);
        EscreverEndereco(g, "enderComp", c.Endereco, &c.Endereco);
        g.wGrupo("/comp", "", false);
    }

    // The OK flag decides here, not the content of the fields, so filling in the agency's name or
    // CNPJ is not enough to get the group written.
    if (Agencia.OK) {
        const TZuBPe_Agencia& a = Agencia;
        g.wGrupo("Agencia", "", false);
        g.wCampoN(T::tcStr, "xNome", a.RazaoSocial);
        g.wCampoN(T::tcStr, "CNPJ", a.CNPJ);
        EscreverEndereco(g, "enderAgencia", a.Endereco, nullptr);
        g.wGrupo("/Agencia", "", false);
    }

    // Written for a replacement ticket alone: the key of the replaced ticket and the kind of
    // replacement.
    if (Substituicao.eSubstituicao) {
        g.wGrupo("infBPeSub", "", false);
        g.wCampoO(T::tcStr, "chBPe", Substituicao.ChaveBilheteSubstituicao);
        g.wCampoO(T::tcInt, "tpSub", Substituicao.TipoSubstituicao);
        g.wGrupo("/infBPeSub", "", false);
    }

    const TZuBPe_Passagem& p = Passagem;
    g.wGrupo("passagem", "", false);
    g.wCampoO(T::tcStr, "codigo_origem", p.OrigemCodigo);
    g.wCampoO(T::tcStr, "descricao_origem", p.OrigemDescricao);
    g.wCampoO(T::tcStr, "codigo_destino", p.DestinoCodigo);
    g.wCampoO(T::tcStr, "descricao_destino", p.DestinoDescricao);
    g.wCampoO(T::tcDatHor, "data_hora_embarque", p.DataHoraEmbarque);
    // The passenger is nested in "passagem" and must be closed before it; LerXml looks for it as a
    // second-level group, after it has found the outer one.
    g.wGrupo("passageiro", "", false);
    g.wCampoN(T::tcStr, "nome", p.Passageiro.Nome);
    g.wCampoN(T::tcInt, "tipo_documento", p.Passageiro.TipoDocumento);
    g.wCampoN(T::tcStr, "numero_documento", p.Passageiro.NumeroDocumento);
    g.wCampoN(T::tcStr, "CPF", p.Passageiro.CPF);
    g.wCampoN(T::tcDat, "dNasc", p.Passageiro.DataNascimento);
    g.wCampoN(T::tcStr, "Fone", p.Passageiro.Telefone);
    g.wCampoN(T::tcStr, "Email", p.Passageiro.Email);
    g.wGrupo("/passageiro", "", false);
    g.wGrupo("/passagem", "", false);

    const TZuBPe_Viagem& v = Viagem;
    g.wGrupo("viagem", "", false);
    g.wCampoN(T::tcStr, "codigo_percurso", v.CodigoLinha);
    g.wCampoN(T::tcStr, "descricao_percurso", v.DescricaoLinha);
    g.wCampoN(T::tcStr, "tipo", v.TipoViagem);
    g.wCampoO(T::tcDatHor, "data_hora", v.DataHoraViagem);
    g.wCampoN(T::tcInt, "tipo_servico", v.TipoServicoCategoria);
    g.wCampoN(T::tcInt, "tipo_trecho", v.TipoTrecho);
    g.wCampoN(T::tcInt, "acomodacao", v.Acomodacao);
    g.wCampoN(T::tcDatHor, "dhConexao", v.DataHoraConexao);
    g.wCampoN(T::tcStr, "prefixo", v.PrefixoLinha);
    g.wCampoN(T::tcStr, "poltrona", v.Poltrona);
    g.wCampoN(T::tcStr, "plataforma", v.Plataforma);
    g.wGrupo("/viagem", "", false);

    g.wGrupo("valor", "", false);
    g.wCampoN(T::tcDe2, "total", Valor.Total);
    g.wCampoN(T::tcDe2, "desconto", Valor.Desconto);
    g.wCampoN(T::tcDe2, "pago", Valor.Pago);
    g.wCampoN(T::tcDe2, "troco", Valor.Troco);
    g.wCampoN(T::tcInt, "tipo_desconto", Valor.TipoDesconto);
    g.wCampoN(T::tcStr, "codigo_desconto", Valor.CodigoDesconto);
    g.wCampoN(T::tcStr, "Desconto", Valor.DescricaoDesconto);
    // Each component gets its own "componentes" group directly under "valor", without an enclosing
    // list; an empty list writes nothing. The totals have to stay ahead of this loop: every
    // component contains a closing "valor" tag, and LerXml sees the outer group end at the first
    // of them.
    for (const TZuBPe_ValorComponente& c : Valor.Componentes) {
        g.wGrupo("componentes", "", false);
        g.wCampoN(T::tcStr, "tipo", c.Tipo);
        g.wCampoN(T::tcStr, "descricao", c.Descricao);
        g.wCampoN(T::tcDe2, "valor", c.Valor);
        g.wGrupo("/componentes", "", false);
    }
    g.wGrupo("/valor", "", false);

    g.wGrupo("impostos", "", false);
    g.wGrupo("icms", "", false);
    // The ICMS kind selects the content. tpICMS00 writes its four fields, tpICMS leaves the "icms"
    // group empty, and the other kinds report code 100. DoOnErro merely calls the handler, so
    // unless that handler throws, generation goes on and the group is closed empty. In contingency
    // the report is not even delivered.
    switch (Impostos.Tipo) {
    case TTipoICMS_BPe::tpICMS00:
        g.wGrupo("tipo", "", false);
        g.wCampoO(T::tcStr, "cst", Impostos.CST);
        g.wCampoO(T::tcDe2, "base_de_calculo", Impostos.ICMS.ValorBaseDeCalculo);
        g.wCampoO(T::tcDe2, "aliquota", Impostos.ICMS.Aliquota);
        g.wCampoO(T::tcDe2, "valor", Impostos.ICMS.Valor);
        g.wGrupo("/tipo", "", false);
        break;
    case TTipoICMS_BPe::tpICMS: break;
    default: DoOnErro(100, "Tipo " + Impostos.TipoDescricao() + " não desenvolvida!"); break;
    }
    g.wGrupo("/icms", "", false);
    g.wGrupo("/impostos", "", false);

    // Payments are repeated groups directly under infBPe, in the order of the list, and LerXml
    // restores them in that order by counting occurrences.
    for (const TZuBPe_Pagamento& pg : Pagamento) {
        g.wGrupo("pagamento", "", false);
        g.wCampo(T::tcStr, "", "forma", 2, 2, 1, pg.Forma);
        g.wCampo(T::tcDe2, "", "valor", 1, 15, 1, pg.Valor);
        // The form is compared as two-character text: "03" (credit card) and "04" (debit card)
        // open the card group, while "3" would not match.
        if (pg.Forma == "03" || pg.Forma == "04") {
            g.wGrupo("card", "", false);
            g.wCampoN(T::tcInt, "tpIntegra", pg.Cartao.TipoIntegracao);
            g.wCampoN(T::tcStr, "CNPJ", pg.Cartao.CNPJ);
            g.wCampoN(T::tcInt, "tBand", pg.Cartao.Bandeira);
            g.wCampoN(T::tcStr, "cAut", pg.Cartao.Autorizacao);
            g.wGrupo("/card", "", false);
        }
        g.wGrupo("/pagamento", "", false);
    }
    g.wGrupo("/infBPe", "", false);
    g.wGrupo("/BPe", "", false);
    // Callers see the new text from here on; SaveToFile writes exactly this member.
    FXml = g.ArquivoFormatoXML;
}

// Regenerates the XML before opening the file, so the file reflects the model as it is now, not an
// older FXml. The order also protects an existing file: if generation throws, it has not been
// truncated yet.
void TZuBPE::SaveToFile(const std::string& AXmlFileName, bool AAssinar)
{
    GerarXML(AAssinar);
    std::ofstream out(AXmlFileName, std::ios::binary | std::ios::trunc);
    // The message uses errno from the failed open, so no other call that could change errno should
    // be put between the two lines.
    if (!out) throw rtl::EInOutError("Cannot create file \"" + AXmlFileName + "\". " + std::strerror(errno));
    // Binary mode keeps the final CR LF exactly as given.
    out << FXml << "\r\n";
    if (!out) throw rtl::EInOutError("I/O error writing \"" + AXmlFileName + "\"");
}

// Loads a ticket and rebuilds the model from it. The only return value is true; a file that cannot
// be read or a bad version is reported by exception. Reading depends on a current group held by
// the reader: rExtrai selects a group, and the field look-ups that follow work inside it. The
// order of the blocks therefore matters as much as the tag names.
bool TZuBPE::LerXml(const std::string& AArquivo)
{
    TZuBPeLeitor l;
    if (!AArquivo.empty() && !l.CarregarArquivo(AArquivo))
        throw rtl::EInOutError("Cannot open file \"" + AArquivo + "\". " + std::strerror(errno));
    l.Grupo = l.Arquivo; // the whole text is the current group
    // The model is cleared after the file has been loaded, so a file that cannot be opened leaves
    // the old data alone. A missing or invalid version is found later, when the old data is
    // already gone.
    LimparDadosClasse();
    // Both attributes belong to the infBPe tag and are read while the whole text is still the
    // current group. IdBPe keeps the prefix that GerarXML writes: a key K is read back as "BPe"
    // followed by K.
    IdBPe = l.rAtributo("Id", "infBPe").AsString();
    Versao = l.rAtributo("versao", "infBPe").AsString();
    double versao = 0;
    // The number is parsed only to check it; the model keeps the text. The invariant format makes
    // "1.0" valid whatever decimal separator the system uses.
    if (Versao.empty() || !rtl::TryStrToFloat(Versao, versao, rtl::TFormatSettings::Invariant()))
        throw rtl::Exception("Não encontrei o atributo: versao");

    // These helpers hold the reader by reference, so the same call gives a different field after
    // each rExtrai: num("numero") is the ticket number under "identificacao" and the street number
    // under "endereco".
    auto str = [&](const char* tag) { return l.rCampo(T::tcStr, tag).AsString(); };
    auto num = [&](const char* tag) { return l.rCampo(T::tcInt, tag).AsInteger(); };
    auto dh = [&](const char* tag) { return l.rCampo(T::tcDatHor, tag).AsDateTime(); };
    auto de = [&](const char* tag) { return l.rCampo(T::tcDe2, tag).AsFloat(); };

    // An empty result means the group is absent. Its block is then skipped and the members keep
    // the blank values set by LimparDadosClasse; the read does not fail.
    if (!l.rExtrai(1, "identificacao").empty()) {
        TZuBPe_Identificacao& i = Identificacao;
        i.CodigoUF = num("codigo_uf");
        i.TipoAmbiente = num("tipo_ambiente");
        i.Modelo = str("modelo");
        i.Serie = str("serie");
        i.Numero = num("numero");
        i.CodigoVerificador = num("cDV");
        i.ModalidadeTransporte = num("modal");
        i.DataHoraEmissao = dh("data_hora_emissao");
        i.TipoEmissao = num("tipo_emissao");
        i.VersaoAplicativo = str("verProc");
        i.TipoBPe = num("tipo_bpe");
        i.PresencaComprador = num("presenca_comprador");
        i.UFInicioViagem = str("uf_inicio_viagem");
        i.CodigoInicioViagem = str("codigo_inicio_viagem");
        i.UFFimViagem = str("uf_fim_viagem");
        i.CodigoFimViagem = str("codigo_fim_viagem");
        i.DataHoraEntradaContingencia = dh("data_hora_entrada_contigencia");
        i.JustificativaContingencia = str("justificativa_contigencia");
    }
    if (!l.rExtrai(1, "emitente").empty()) {
        TZuBPe_Emitente& e = Emitente;
        e.CNPJ = ApenasNumeros(str("cnpj"));
        e.InscricaoEstadual = str("inscricao_estadual");
        e.InscricaoMunicipal = str("inscricao_municipal");
        e.RazaoSocial = str("nome_ou_razao_social");
        e.NomeFantasia = str("xFant");
        e.CNAE = num("cnae");
        e.CRT = num("codigo_regime_tributario");
        e.TAR = str("termo_de_autorizacao_de_servico_regular");
        // The nested group is selected after the issuer's own fields have been read, because from
        // here on the helpers look inside the address. A new issuer field has to be read above
        // this line.
        if (!l.rExtrai(2, "endereco").empty()) {
            e.Endereco.Logradouro = str("logradouro");
            e.Endereco.Numero = num("numero");
            e.Endereco.Complemento = str("xCpl");
            e.Endereco.Bairro = str("bairro");
            e.Endereco.CodigoMunicipio = str("codigo_municipio");
            e.Endereco.NomeMunicipio = str("nome_municipio");
            e.Endereco.CEP = str("CEP");
            e.Endereco.UF = str("uf");
            e.Endereco.Telefone = str("fone");
            e.Endereco.Email = str("email");
        }
    }
    (void)l.rExtrai(1, "comp"); // found, not read
    if (!l.rExtrai(1, "passagem").empty()) {
        TZuBPe_Passagem& p = Passagem;
        p.OrigemCodigo = str("codigo_origem");
        p.OrigemDescricao = str("descricao_origem");
        p.DestinoCodigo = str("codigo_destino");
        p.DestinoDescricao = str("descricao_destino");
        p.DataHoraEmbarque = dh("data_hora_embarque");
        // As with the issuer's address, the passenger comes last, once the fields of "passagem"
        // itself have been taken.
        if (!l.rExtrai(2, "passageiro").empty()) {
            p.Passageiro.Nome = str("nome");
            p.Passageiro.CPF = str("CPF");
            p.Passageiro.NumeroDocumento = str("numero_documento");
            p.Passageiro.DataNascimento = l.rCampo(T::tcDat, "dNasc").AsDateTime();
            p.Passageiro.Telefone = str("fone");
            p.Passageiro.Email = str("email");
            p.Passageiro.TipoDocumento = 1;
        }
    }
    if (!l.rExtrai(1, "viagem").empty()) {
        TZuBPe_Viagem& v = Viagem;
        v.CodigoLinha = str("codigo_percurso");
        v.DescricaoLinha = str("descricao_percurso");
        v.TipoViagem = str("tipo");
        v.TipoServicoCategoria = num("tipo_servico");
        v.Acomodacao = num("acomodacao");
        v.TipoTrecho = num("tipo_trecho");
        v.DataHoraConexao = dh("dhConexao");
        v.DataHoraViagem = dh("data_hora");
        v.PrefixoLinha = str("prefixo");
        const std::string poltrona = str("poltrona");
        // The seat passes through an integer to drop leading zeros: "07" becomes "7". An empty
        // seat stays empty, and text that is not a number raises a conversion error that ends the
        // read.
        v.Poltrona = poltrona.empty() ? std::string() : std::to_string(rtl::StrToInt(poltrona));
        v.Plataforma = str("plataforma");
    }
    if (!l.rExtrai(1, "valor").empty()) {
        // The totals are read before the component loop for two reasons: they precede the first
        // component in the text, so they lie in the part of the group that is visible, and the
        // loop then moves the current group.
        Valor.Total = de("total");
        Valor.Desconto = de("desconto");
        Valor.Pago = de("pago");
        Valor.Troco = de("troco");
        Valor.TipoDesconto = num("desconto");
        Valor.CodigoDesconto = str("cDesconto");
        Valor.DescricaoDesconto = str("xDesconto");
        // The group "valor" ends at the first closing "valor", a component's: the components are taken
        // from the whole file.
        for (int n = 1; !l.rExtrai(1, "componentes", "", n).empty(); ++n)
            Valor.Componentes.push_back({str("tipo"), de("valor"), str("descricao")});
    }
    // The second look-up runs only when the first succeeds, so "icms" is searched inside
    // "impostos".
    if (!l.rExtrai(1, "impostos").empty() && !l.rExtrai(2, "icms").empty()) {
        Impostos.CST = str("cst");
        Impostos.ICMS.ValorBaseDeCalculo = de("base_de_calculo");
        Impostos.ICMS.Aliquota = de("aliquota");
        Impostos.ICMS.Valor = de("valor");
        Impostos.ICMS.PercentualReducaoBaseCalculo = de("pRedBC");
        Impostos.ICMS.Credito = num("vCred");
    }
    // Occurrences count from 1 and the first empty result ends the loop: with two payments, n = 1
    // and n = 2 are read and n = 3 stops it.
    for (int n = 1; !l.rExtrai(1, "pagamento", "", n).empty(); ++n) {
        TZuBPe_Pagamento pg;
        pg.Forma = str("forma");
        pg.Valor = de("valor");
        // The card data is filled with the payment's value and two constants, not from the file,
        // and this happens for cash as well. There it has no effect on the XML, as GerarXML writes
        // card data for forms "03" and "04" alone.
        pg.Cartao.Valor = pg.Valor;
        pg.Cartao.TipoIntegracao = 2;
        pg.Cartao.Bandeira = 99;
        Pagamento.push_back(pg);
    }
    return true;
}
