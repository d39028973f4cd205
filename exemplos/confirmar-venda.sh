#!/usr/bin/env bash
# Confirms the demo sale 84000 of agency 0002 (db/seed/ZGV/298_ConfirmacaoVenda.sql) as the point of sale
# does once every payment is taken, with the 10.00 discount of exemplos/confirmacao-venda.json. The answer
# is true; the three fares of 89.90 become 86.57, 86.57 and 86.56 (the discount spread over them), and the
# cent paid above what the tickets are then worth raises the last one to 86.57.
# REST port: KORVANE_PORT + 100 (default 1514), as scripts/run takes it.
set -euo pipefail
cd "$(dirname "$0")"
curl -s -u pdvweb:demo-senha --data-binary @confirmacao-venda.json \
  "http://127.0.0.1:$(( ${KORVANE_PORT:-1414} + 100 ))/datasnap/rest/TSMPagamento/%22ConfirmarVendaPagamento_Id%22/"
echo
