#!/usr/bin/env bash
# A debit card payment typed in by hand at agency 0002 for sale 81001 (db/seed/ZGV/292_CartaoZuCard.sql),
# which was paid 45.00 in cash today: the card payment replaces the cash payment and the card operator
# gets a "Devolução" of 45.00, so the sale's card-operator balance goes from 45 to 0.
# REST port: KORVANE_PORT + 100 (default 1514), as scripts/run takes it.
set -euo pipefail
URL="http://127.0.0.1:$(( ${KORVANE_PORT:-1414} + 100 ))/datasnap/rest"
# Today (local date) as the wire writes a date-time: days since 30 December 1899.
HOJE=$(( $(date -u -d "$(date +%F)" +%s) / 86400 + 25569 ))
echo "saldo antes: $(curl -s -u pdvweb:demo-senha "$URL/TSMVendas/VendaCartaoZuCARD/81001")"
curl -s -u pdvweb:demo-senha --data-binary '{"type":"uTipo.TVendaPagamentoEmpresa","id":1,"fields":{"Venda_Id":81001,"Tipo":"Cartão de débito","Agencia_Id":2,"Agencia_Codigo":"0002","Usuario_Id":60001,"Valor":45,"DataHoraRegistro":'$HOJE'.5,"Empresa_Id":1,"VendaPagamentoItem":{"type":"uTipo.TVendaPagamentoItem","id":2,"fields":{"Operadora":"REDE","QtdParcela":1,"AutorizacaoCodigo":"DEMO01","EstabelecimentoCodigo":"0002","ComprovanteNSU":"810001","CartaoNumero":"637000******0002","CartaoBandeira":"ELO","DataHoraTransacao":'$HOJE'.5,"Gateway":"TEF"}}}}' \
  "$URL/TSMPagamento/%22GravarTransacaoTEFManual_Empresa%22/"
echo
echo "saldo depois: $(curl -s -u pdvweb:demo-senha "$URL/TSMVendas/VendaCartaoZuCARD/81001")"
