#!/usr/bin/env bash
# The demo wallet customer's statements (db/seed/ZGV/294_CarteiraDigital.sql), as a web client asks:
#   exemplos/extrato-carteira.sh          Helena Prado (82001): three cash-back credits and the TOTAL row
#   exemplos/extrato-carteira.sh 82002    the blocked wallet holds nothing: "Nenhum registro encontrado."
# The answers are data packets (arrays of bytes). REST port: KORVANE_PORT + 100 (default 1514), as scripts/run takes it.
set -euo pipefail
P=${1:-82001}
base=http://127.0.0.1:$(( ${KORVANE_PORT:-1414} + 100 ))/datasnap/rest
curl -s -u pdvweb:demo-senha "$base/TSMCarteiraDigital/ConsultarExtratoCarteiraDigital/$P/0/0"
echo
curl -s -u pdvweb:demo-senha "$base/TSMAgencia/ImprimirExtratoCarteiraDigital/$P"
echo
