#!/usr/bin/env bash
# Pays the demo sale 80500 of agency 0002 (db/seed/ZGV/290_Pagamento.sql) as the point of sale does at the
# end of a sale: 50.00 cash, 58.80 debit and 80.00 from the passenger's wallet, from
# exemplos/pagamento-venda.json. The answer is the out Resultado: 1000 when every payment was written.
# The wallet's credits of 30.00 and 50.00 are then spent; the one of 40.00 stays available.
# REST port: KORVANE_PORT + 100 (default 1514), as scripts/run takes it.
set -euo pipefail
cd "$(dirname "$0")"
curl -s -u pdvweb:demo-senha --data-binary @pagamento-venda.json \
  "http://127.0.0.1:$(( ${KORVANE_PORT:-1414} + 100 ))/datasnap/rest/TSMPagamento/%22GerarPagamento_EmpresaV2%22/"
echo
