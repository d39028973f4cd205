#!/usr/bin/env bash
# Demo sale 86001 at agency 0002 (db/seed/ZGV/302_Parcelas.sql), as a point of sale handles it: the
# instalment rule of the sale (10 x at least 80.00), the card form's instalment table, the deletion of
# the PIX typed twice (payment 86003, 148.80: a card-operator "Devolução", a log row and an e-mail),
# the payment check (true) and the loyalty transaction of the sale (one item: the passenger with a CPF).
# REST port: KORVANE_PORT + 100 (default 1514), as scripts/run takes it.
set -euo pipefail
URL="http://127.0.0.1:$(( ${KORVANE_PORT:-1414} + 100 ))/datasnap/rest"
AGORA=$(date '+%Y-%m-%d %H:%M:%S.000')
post() { curl -s -u pdvweb:demo-senha --data-binary "$2" "$URL/$1"; echo; }
echo "valor mínimo da parcela:"
post 'TSMPagamento/%22ExisteConfiguracoresDeParcelamento%22/' '{"_parameters":[86001,"0002","'"$AGORA"'"]}'
echo "tabela de parcelas do cartão (pacote de dados, bytes):"
post 'TSMPagamento/%22FormaPagamentoCartaoCredito%22/' '{"_parameters":[86001]}' | tr -cd ',' | wc -c
echo "exclusão do PIX repetido:"
post 'TSMPagamento/%22ExcluirVendaPagamento%22/' \
  '{"type":"uTipo.TVendaPagamentoExcluida","id":1,"fields":{"Venda_Id":86001,"Usuario_Id":60002,"VendaPagamento_Id":86003,"Valor":148.8,"Motivo":"PIX digitado duas vezes"}}'
echo "venda paga:"
post 'TSMVendas/%22ValidarVendaPagamento%22/' '{"_parameters":[86001]}'
echo "transação do programa de fidelidade:"
post 'TSMVendas/%22GravarTransacaoFidelidade%22/' '{"_parameters":[86001]}'
