#pragma once
// TSMPessoa: the module of people, passengers and free passes. The person registry (persons, natural
// and legal persons, addresses), the situation histories of persons and passes, the free-pass
// registry that the point of sale edits through the provider dspPessoaPasse, and the read-only checks
// of passes and special seats that run before a seat is marked. One instance per client session; the
// sales, boarding, substitution and voucher modules create instances of their own in the same session
// and call its methods directly.
//
// Conventions of every method:
//   - each call makes its own query on the calling session's read or write connection and frees it;
//     the design-time queries below serve only the two providers;
//   - every value from the caller is bound as a statement parameter, never pasted into the text;
//   - no method opens a transaction of its own except CancelarVigencia (and the provider's apply): a
//     caller that has opened one on the write connection gets their statements inside it;
//   - messages are raised through the framework's error routines and reach the client unchanged;
//   - the person that the instance's last InserirAtualizarPessoa inserted (FUltimaPessoa_Id) belongs to
//     the instance, that is to one session; a satellite call with person 0 attaches its row to it, and
//     is refused before writing when there is none (0), in the way of its branch (False or an error).
//
// Families, one source file each: person records (uSMPessoaCadastro.cpp), situations
// (uSMPessoaSituacao.cpp), the free-pass registry and its provider's update rules
// (uSMPessoaPasse.cpp, uSMPessoaPasseProvider.cpp), the pass and special-seat checks
// (uSMPessoaVerificacao.cpp). The server class and its published methods are registered in
// uSMPessoaRegistro.cpp.
#include "platform/db/DataSetProvider.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/rpc/Convert.h"
#include "platform/rpc/Session.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TPassageiro;
class TPessoaEmailPreferencia;
class TPessoaPassageiro;
class TPessoaReceitaFederal;
class TSessao;
class TCadastroClientePontuacaoPeso;
class TImpressoPersistent;
namespace data {
class TClientDataSet;
}

class TSMPessoa : public rpc::TDSServerModule {
public:
    // The module class name the point of sale addresses (host::CreateServerClass reads it).
    static constexpr std::string_view ClassName = "TSMPessoa";

    TSMPessoa();
    ~TSMPessoa() override;

    // Binds the design-time queries to the calling session's write connection (run at creation, and
    // again before every provider call: an HTTP session may hold another connection between calls).
    void DSServerModuleCreate();
    // Closes every design-time query.
    void DSServerModuleDestroy();

    // ---- Design-time queries and the two providers -------------------------------------------------
    db::Query QDependente;
    db::TDataSetProvider dspDependente;
    db::Query QPessoaPasse;
    db::Query QPessoaPasseUF;
    db::Query QPessoaPasseSeccionamento;
    db::Query QPessoaPasseVigencia;
    db::Query QPessoaPasseSituacao;
    db::Query QPessoaPasseAcompanhante;
    db::Query QPessoaPasseCategoria;
    db::TDataSetProvider dspPessoaPasse;

    // ---- Person records --------------------------------------------------------------------------
    bool InserirAtualizarPessoa(std::int32_t& Id, const std::string& Nome, const std::string& NomeUsual,
                                const std::string& Tel1, const std::string& Tel2, const std::string& Tel3,
                                const std::string& Email, const std::string& Home, const std::string& Tipo,
                                std::int32_t eEmpresa, std::int32_t eFornecedor, std::int32_t eFuncionario,
                                std::int32_t eCliente, std::int32_t eUsuario, std::int32_t eAgencia);
    bool InserirAtualizarPessoaEndereco(std::int32_t Pessoa_Id, const std::string& CPF,
                                        std::int32_t UnidadeOperacionalCEP_Id, std::int32_t GrandeUsuarioCEP_Id,
                                        std::int32_t CaixaPostalComunitaria_Id, std::int32_t LocalidadeLogradouro_Id,
                                        std::int32_t LocalidadeBairro_Id, std::int32_t Localidade_Id,
                                        std::int32_t LocalidadeCEP_Id, std::int32_t Numero, std::int32_t CaixaPostal,
                                        const std::string& Complemento, const std::string& Logradouro_Nome,
                                        const std::string& Bairro_Nome, const std::string& CEP,
                                        const std::string& Tipo);
    bool InserirAtualizarPessoaEndereco_New(const std::shared_ptr<TPessoaPassageiro>& Pessoa, const std::string& Tipo);
    bool InserirAtualizarPessoaFisica(const std::string& Nome, const std::string& CPF, const std::string& RG,
                                      rtl::TDateTime DataNascimento, const std::string& Sexo, std::int32_t Pessoa_Id);
    bool InserirAtualizarPessoaFisicaDlg(const std::string& Nome, const std::string& CPF, const std::string& RG);
    bool InserirAtualizarPessoaJuridica(std::int32_t Pessoa_Id, const std::string& CNPJ, const std::string& IE);

    // The person the instance's last InserirAtualizarPessoa inserted (0: none, or it updated).
    std::int32_t UltimaPessoa_Id() const { return FUltimaPessoa_Id; }

    // ---- Situations of persons and passes ----------------------------------------------------------
    bool InserirPessoaSituacao(std::int32_t Usuario_Id, std::int32_t Pessoa_Id, const std::string& CPF_CNPJ,
                               const std::string& Situacao, rtl::TDateTime DataSituacao, rtl::TDateTime HoraSituacao,
                               const std::string& Obs);
    rtl::Variant ConsultaPessoaSituacao(const std::string& NumDoc);
    void IncluirSituacao(std::int32_t Id, std::int32_t Usuario_Id, const std::string& Situacao, const std::string& Obs);

    // ---- Free-pass registry ----------------------------------------------------------------------
    void ConfirmarPessoaPasse(std::int32_t PessoaPasse_Id);
    void VoltarPendentePessoaPasse(std::int32_t PessoaPasse_Id);
    void CancelarVigencia(std::int32_t Vigencia_Id, std::int32_t Usuario_Id, const std::string& Obs);
    bool SituacaoPessoaPasse(std::int32_t PessoaPasse_Id);
    rtl::Variant DadosPessoaPasse(std::int32_t PessoaPasse_Id);
    void InserePessoaPasseAcompanhante(std::int32_t iPessoaPasse_Id, const std::string& sAcompanhanteNome,
                                       const std::string& sAcompanhanteDocumento);
    rtl::Variant CarregarListaPessoaPasse(std::int32_t iPessoa_Id);
    rtl::Variant CarregarListaPessoaPasseAcompanhante(std::int32_t iPessoaPasse_Id);
    rtl::Variant CarregarListaPessoaPassePassagem(std::int32_t iPessoa_Id, std::int32_t iPassagem_Id);
    std::string GerarNumeroPasse(const std::string& Empresa, const std::string& NumeroPasse);

    // ---- Simplified registration ------------------------------------------------------------------
    // One form (name, phones, e-mail, document, sex, birth, address, benefit) registers or corrects a
    // customer in one transaction: person rows, benefit, situation, score items and privacy log.
    void InserirAtualizarPessoaSimplificadaV2(std::shared_ptr<TPessoaPassageiro>& Pessoa,
                                              const std::shared_ptr<TSessao>& Sessao);
    // The earlier generation: no privacy log, the older benefit methods.
    void InserirAtualizarPessoaSimplificada(std::shared_ptr<TPessoaPassageiro>& Pessoa);

    // ---- Registration score and privacy log -----------------------------------------------------------
    // A score header for the customer and one item per row of the list (Campo, Acao, Preenchido), in a
    // transaction of its own nested in the caller's; in process only (the list is a dataset).
    void InserirPontuacaoCadastroCliente(const std::shared_ptr<TPessoaPassageiro>& Cliente, data::TClientDataSet& cds);
    void CarregarPesoCampos(std::shared_ptr<TCadastroClientePontuacaoPeso>& Peso);
    void LogSistemaLGPD(std::int32_t Pessoa_Id, const std::string& Sistema, const std::string& Operacao,
                        const std::string& Texto, const std::shared_ptr<TSessao>& Sessao);

    // ---- Senior, youth and student registrations --------------------------------------------------
    bool InserirAtualizarPessoaIdosoV2(std::int32_t Pessoa_Id, std::int32_t Usuario_Id, double Renda,
                                       const std::string& CPF, const std::string& NumeroDocumento,
                                       const std::string& TipoDocumento, const std::string& OrgaoEmissor,
                                       const std::string& Instituicao, std::int32_t EmiteGratuito,
                                       rtl::TDateTime Vencimento, const std::string& Tipo, const std::string& Situacao);
    bool InserirAtualizarPessoaIdoso(std::int32_t Pessoa_Id, double Renda, const std::string& CPF,
                                     const std::string& NumeroDocumento, const std::string& TipoDocumento,
                                     const std::string& OrgaoEmissor, const std::string& Instituicao,
                                     std::int32_t EmiteGratuito, rtl::TDateTime Vencimento, const std::string& Tipo);
    bool InserirAtualizarPessoaJovemV2(std::int32_t Pessoa_Id, std::int32_t Usuario_Id, const std::string& NISNumero,
                                       rtl::TDateTime DataEmissao, rtl::TDateTime DataVencto, const std::string& Situacao);
    bool InserirAtualizarPessoaJovem(std::int32_t Pessoa_Id, const std::string& NISNumero, rtl::TDateTime DataEmissao,
                                     rtl::TDateTime DataVencto);
    void GravarPessoaIdosoSituacao(std::int32_t pPessoa_Id, std::int32_t pUsuario_Id, const std::string& pSituacao,
                                   const std::string& pObs);
    void GravarPessoaJovemSituacao(std::int32_t pPessoa_Id, std::int32_t pUsuario_Id, const std::string& pSituacao,
                                   const std::string& pObs);
    rtl::Variant CarregarPessoaIdosoSituacao(std::int32_t pPessoa_Id);
    rtl::Variant CarregarPessoaJovemSituacao(std::int32_t pPessoa_Id);
    void ValidarIdadeIdoso(const std::string& CPFCNPJ);
    rtl::Variant CarregarDadosEstudanteDlg(const std::string& pCPF, const std::string& pTipo);
    bool InserirAtualizarDadosEstudante(const rtl::Variant& pDados);
    void InserirAtualizarDadosEstudante_New(const std::shared_ptr<TPessoaPassageiro>& Pessoa);

    // ---- Erasure ----------------------------------------------------------------------------------
    // Deletes or blanks every personal datum of the person and records the situation "Excluído"; the
    // Pessoa row and what other records point to stay.
    bool ExcluirCadastroPessoa(std::int32_t iPessoa_Id, std::int32_t iUsuario_Id);

    // ---- Pass and special-seat checks (read only) ----------------------------------------------------
    void VerificarTrechosPasse(std::int32_t PessoaPasse_Id, const std::string& Codigo, const std::string& Tipo);
    void VerificarLimitePoltronaEspecial(const std::string& Linha_Codigo, const std::string& Sentido,
                                         rtl::TDateTime DataHoraSaida, rpc::Out<std::int32_t>& QtdIdoso,
                                         rpc::Out<std::int32_t>& QtdDeficiente, rpc::Out<std::int32_t>& QtdJovem);
    std::int32_t VerificarLimitePoltronaPasse(std::int32_t PessoaPasse_Id, const std::string& Linha_Codigo,
                                              const std::string& Sentido, rtl::TDateTime DataHoraSaida);
    std::int32_t VerificarLimitePoltronaPasse_v2(std::int32_t PessoaPasse_Id, rtl::TDateTime DataHoraSaida);
    rtl::Variant ValidarPessoaQuantidadeDeViagens(std::int32_t pPessoa_Id, const std::string& sTipoBilhete,
                                                  const std::string& sOrigem, const std::string& sDestino,
                                                  rpc::Out<std::string>& sMsg);
    rtl::TDateTime VerificarPasseVigenciaFinal(std::int32_t PessoaPasse_Id);

    // ---- Look-ups around a customer and small updates (uSMPessoaConsulta.cpp) ---------------------
    // CPF/CNPJ arrive masked or as bare digits: 11 digits take the CPF mask, 14 the CNPJ mask.
    std::int32_t Pessoa_Id(const std::string& CPF_CNPJ);
    std::int32_t Funcionario_Id(const std::string& Funcionario_Codigo);
    void InformarCliente(std::int32_t Pessoa_Id, rpc::Out<std::string>& Nome, rpc::Out<std::string>& Telefone,
                         rpc::Out<std::string>& Documento);
    rtl::Variant CPF_CNPJ_SetText(const std::string& NumDoc, bool ValidarCliente);
    rtl::Variant NumDocSetText(const std::string& NumDoc);
    bool VerificaEnderecoResidencial(std::int32_t pCliente_Id);
    std::string CarregarGenero(const std::string& pNome);
    void InserirGenero(std::int32_t Pessoa_Id);
    void AtualizarClienteVenda(std::int32_t Pessoa_Id, std::int32_t Venda_Id);
    void AtualizarPessoaEmail(std::int32_t pPessoa_Id, const std::string& pEmail);
    void AtualizarPessoaTelefone(std::int32_t pPessoa_Id, const std::string& pTelefone);

    // ---- Payment and anti-fraud look-ups (uSMPessoaConsulta.cpp; read only) --------------------------
    rtl::Variant CarregarPessoaAntiFraude(std::int32_t pPessoa_Id);
    void VerificarNegativacaoCliente(std::int32_t Cliente_Id);
    bool VerificarClienteListaBranca(std::int32_t pCliente_Id);
    void CarregarDadosClienteLinkPagamento(std::int32_t iPessoa_Id, rpc::Out<std::string>& Nome,
                                           rpc::Out<std::string>& CPF_CNPJ, rpc::Out<std::string>& Telefone,
                                           rpc::Out<std::string>& Email);

    // ---- Passengers and dependents (uSMPessoaPassageiro.cpp) ---------------------------------------
    void GravarDadosPassageiro_New(rtl::Variant& Passageiro, const std::shared_ptr<TSessao>& Sessao);
    void GravarDadosPassageiro(rtl::Variant& Passageiro);
    void InsereAlteraPassageiro(const std::shared_ptr<TPassageiro>& Passageiro);
    rtl::Variant ConsultaPassageiro(std::int32_t pPessoa_Id);
    void ExcluirPassageiro(std::int32_t pPassageiro_Id);
    rtl::Variant PessoaDependente(const std::string& NumDoc);
    rtl::Variant DadosPassageiro(std::int32_t Id);
    rtl::Variant CarregarContaReembolso(std::int32_t pPessoa_Id);
    void InserirPessoaPassageiro(const std::shared_ptr<TPessoaPassageiro>& Passageiro);
    // Before dspDependente sends records: the dependents of the natural person in OwnerData.
    void dspDependenteBeforeGetRecords(rtl::Variant& OwnerData);

    // ---- E-mail preferences (uSMPessoaEmail.cpp) ---------------------------------------------------
    rtl::Variant CarregarPessoaEmailPreferencia(std::int32_t iPessoa_Id);
    void InserirAlterarPessoaEmailPreferencia(const std::shared_ptr<TPessoaEmailPreferencia>& Dados,
                                              const std::shared_ptr<TSessao>& Sessao);
    bool VerificaPreferenciaEmail(std::int32_t pPessoa_Id, const std::string& pTipoEmail);

    // ---- The maker's sales API (uSMPessoaApiVendas.cpp) ----------------------------------------------
    bool ValidarCPFReceitaFededal(const std::string& sCPF, std::shared_ptr<TPessoaReceitaFederal>& DadosPessoa,
                                  std::string& sMsgErro);
    std::int32_t FidelidadeHabilitada(std::int32_t pPessoa_Id);
    bool ConsultarPessoaReceitaFederal(const std::string& sCPF, std::int32_t& iPessoa_Id);

    // ---- Pass tickets (uSMPessoaConfirmacaoPasse.cpp) ------------------------------------------------
    // Every seat of the packet Passagem becomes a ticket of the pass at fare 0 (trip check, pending
    // reservation of the seat substituted, seat lock checked and released, disabled-pass form marked
    // used and its quota held on the trip's row, sale link when eVenda, pass record), all in one
    // transaction: any failure rolls every seat back and raises its message.
    void ConfirmarOperacaoPessoaPasse(std::int32_t PessoaPasse_Id, std::int32_t FVenda_Id, rtl::Variant& Passagem,
                                      const std::shared_ptr<TImpressoPersistent>& FImpresso,
                                      const std::shared_ptr<TSessao>& Sessao, bool eVenda);

    // The wait for an answer of the sales API and of the marketing platform (60 s; tests shorten it).
    static void DefinirTempoServicosExternos(long ms);
    // A CA file for their TLS (empty: the system's store; tests point it at their own CA).
    static void DefinirCaServicosExternos(const std::string& arquivo);

protected:
    void BeforeProviderCall(db::TDataSetProvider& provider) override;

private:
    // A query on the calling session's read (false) or write (true) connection with the text and values.
    std::unique_ptr<db::Query> Abrir(bool gravacao, const std::string& sql, const db::TParamValues& params);
    std::int64_t Executar(const std::string& sql, const db::TParamValues& params);
    // The connection's last insert id, on the write connection.
    std::int32_t UltimoIdInserido();

    // The design-time queries' texts, detail links and provider settings.
    void MontarProviders();
    // Update rules of dspPessoaPasse, before and after each record is applied.
    void dspPessoaPasseBeforeUpdateRecord(db::TDeltaRecord& rec, db::TUpdateKind kind, bool& applied);
    void dspPessoaPasseAfterUpdateRecord(db::TDeltaRecord& rec, db::TUpdateKind kind);

    // The simplified registration of both generations (v2: privacy log, current benefit methods).
    void GravarPessoaSimplificada(TPessoaPassageiro& Pessoa, const std::shared_ptr<TPessoaPassageiro>& objeto,
                                  const std::shared_ptr<TSessao>& Sessao, bool v2);
    // The first situation of a senior or youth registration just inserted on the write connection.
    void RegistrarSituacaoInicial(const char* tabela, const char* chave, std::int32_t registro,
                                  std::int32_t Usuario_Id, const std::string& Situacao);
    void GravarSituacaoBeneficio(const char* tabela, std::int32_t pPessoa_Id, std::int32_t pUsuario_Id,
                                 const std::string& pSituacao, const std::string& pObs);

    std::int32_t FUltimaPessoa_Id = 0;

    // Reports the promotions consent to the marketing platform: true when done or nothing to do.
    bool AtualizarPreferenciaEmailRDStation(std::int32_t Pessoa_Id, bool Disponivel);
};

// Registers the server class DSCPessoa (module TSMPessoa) and its published methods.
namespace rpc {
class TDSServer;
}
void RegistrarSMPessoa(rpc::TDSServer& server);
