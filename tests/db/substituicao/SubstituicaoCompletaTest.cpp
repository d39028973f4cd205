// One substitution with everything at once: the old ticket's insured child, insurance sold with the new
// ticket, a re-marking fee voucher and the agency amount posted to the branded card; every row it writes,
// in the fifth and the fourth generation.
#include "tests/db/substituicao/SubstituicaoTestMundo.h"

namespace {

// The tickets a call wrote (see kFixas) are named by their ticket type.
std::string Nome(const char* t)
{
    return std::string("IF(") + t + ".Id IN (" + kFixas + "), " + t + ".Id, " + t + ".TipoBilh)";
}

V Vinculos()
{
    return ColumnRaw("SELECT CONCAT(" + Nome("P") + ", '>', " + Nome("L") + ", ':', V.Tipo, ':', IFNULL(V.TipoSubstituicao, '-'))"
                     " FROM MyOrb.PassagemVinculo V JOIN MyOrb.MSGPA50 P ON P.Id = V.Passagem_Id_Principal"
                     " JOIN MyOrb.MSGPA50 L ON L.Id = V.Passagem_Id_Vinculada"
                     " WHERE V.Passagem_Id_Principal IN (" + kFixas + ") OR V.Passagem_Id_Vinculada IN (" + kFixas + ")"
                     " ORDER BY V.Id");
}

V Vouchers()
{
    return ColumnRaw("SELECT CONCAT_WS('|', Codigo, TRIM(Modelo), TRIM(Serie), Bilhete, TipoBilh, Tarifa, SitBilh)"
                     " FROM MyOrb.MSGPA50 WHERE Codigo = '97401' AND Id NOT IN (" + kFixas + ") ORDER BY Id");
}

std::string Voucher(const char* tipo)
{
    return ScalarRaw("SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo = '97401' AND TipoBilh = '" + std::string(tipo) +
                     "' AND Id NOT IN (" + kFixas + ")");
}

class SubstituicaoCompleta : public SubstituicaoDb {};

} // namespace

TEST_F(SubstituicaoCompleta, TheInsuredChildTheNewInsuranceAndTheFeeVoucherTogether)
{
    for (const bool quinta : {true, false}) {
        SCOPED_TRACE(quinta ? "V5" : "V4");
        ExecRaw(Mundo() + MundoCompleto());
        auto p = Pedido();
        PedidoCompleto(*p);
        p->ValorRestituirViaFatura = C("12.34");
        const Resposta r = quinta ? V5(p) : V4(p);
        EXPECT_TRUE(r.Resultado);
        EXPECT_EQ(r.Tipo, 0);

        // The old ticket refunded once with the request's amounts; its child refunded, the child's
        // insurance voucher cancelled with one cancellation row and one history line.
        EXPECT_EQ(ColumnRaw("SELECT CONCAT(I.MSGPA50_Id, '|', D.DevolucaoPassagemTipo_Id, '|', D.ValorRestituirViaAgencia, '|',"
                            " D.ValorRestituirViaFatura) FROM DevolucaoPassagem D"
                            " JOIN DevolucaoPassagemItem I ON I.DevolucaoPassagem_Id = D.Id"
                            " WHERE D.Seccionamento_Id_AgenciaEmitente = 9740001"),
                  V{"9740201|9|30.5500|12.3400"});
        EXPECT_EQ(ColumnRaw("SELECT CONCAT(Id, ':', SitBilh) FROM MyOrb.MSGPA50 WHERE Id IN (9740201, 9740202, 9745001, 9745002)"
                            " ORDER BY Id"),
                  (V{"9740201:D", "9740202:N", "9745001:D", "9745002:C"}));
        EXPECT_EQ(ColumnRaw("SELECT SeguroViagemPassagem_Id FROM SeguroViagemPassagemCancelamento"
                            " WHERE SeguroViagemPassagem_Id" + kFaixa + " OR SeguroViagemPassagem_Id IN (SELECT S.Id"
                            " FROM SeguroViagemPassagem S JOIN MyOrb.MSGPA50 P ON P.Id = S.Passagem_Id WHERE P.Codigo = '97401')"),
                  V{"9745001"});
        EXPECT_EQ(ColumnRaw("SELECT LEFT(H.MOP, 44) FROM MyOrb.MSATA63 H JOIN MyOrb.MSGPA50 P ON H.CCODIGO = P.Codigo"
                            " AND H.CMOD = P.Modelo AND H.CSERIE = P.Serie AND H.CBILHET = P.Bilhete WHERE P.Id = 9745002"),
                  V{"Operação.....: Cancelamento de passagem (XE)"});

        // The new ticket's insurance voucher (the agency's next number) with a certificate, then the fee
        // voucher; both linked from the new ticket and sold with the new sale; the insurance voucher
        // linked from the old ticket too.
        EXPECT_EQ(Vouchers(), (V{"97401|VOUCHER|1|0000000501|27|6.7500|N", "97401|VOUCHER|1|0000000502|25|10.0000|N"}));
        EXPECT_EQ(Vinculos(), (V{"9740201>9745001:2:-", "9745001>9745002:11:-", "9740201>9740202:3:-", "9740202>27:11:-",
                                 "9740201>27:3:-", "9740202>25:9:-"}));
        EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Passagem_Id, SeguroViagemCertificado_Id, Seguradora, ValorReferencia)"
                            " FROM SeguroViagemPassagem WHERE Passagem_Id = '" + Voucher("27") + "'"),
                  Voucher("27") + "|9745001|Capemisa|6.7500");
        EXPECT_EQ(ColumnRaw("SELECT MSGPA50_Id FROM VendaItemBPe WHERE Venda_Id = 9740002 ORDER BY Id"),
                  (V{"9740202", Voucher("27"), Voucher("25")}));
        EXPECT_EQ(ScalarRaw("SELECT UltimoBilhete FROM BPeNumeracao WHERE Agencia = '9741'"), "502");

        // The agency amount on the branded card, not in the wallet; the sale confirmed, its loyalty row.
        EXPECT_EQ(ColumnRaw("SELECT CONCAT_WS('|', Tipo, SeccionamentoCartaoZuCard_Id, Venda_Id, Valor) FROM VendaTransacaoCartao"
                            " WHERE Venda_Id" + kFaixa),
                  V{"Devolução|9745001|9740002|30.5500"});
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CarteiraDigitalItem I JOIN CarteiraDigital C ON C.Id = I.CarteiraDigital_Id"
                            " WHERE C.Pessoa_Id = 9740801"),
                  "0");
        EXPECT_EQ(ScalarRaw("SELECT Confirmada FROM Venda WHERE Id = 9740002"), "1");
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM TransacaoFidelidade WHERE Referencia_Id = 9740002"), "1");
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaSubstituicaoRequisitada WHERE Venda_Id" + kFaixa), "0");
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM PassagemTemp WHERE A50Codigo = '97401'"), "0");
        EXPECT_EQ(EventosEnviados(), V{"9740201:cancelamento"});
        GravarEventos();
    }
}
