#!/usr/bin/env bash
# The open cash of the demo cashier caixa.vence (60002) at agency 0002 (db/seed/ZGV/296_MovimentoFinanceiro.sql),
# as a web client asks:
#   exemplos/caixa-agencia.sh             the open cash's id, its summary per document kind and its tickets
#   exemplos/caixa-agencia.sh fechar      adds a 10.00 withdrawal, then closes the cash (a second close is refused)
# The answers of the listings are data packets (arrays of bytes). REST port: KORVANE_PORT + 100 (default 1514), as scripts/run takes it.
set -euo pipefail
base=http://127.0.0.1:$(( ${KORVANE_PORT:-1414} + 100 ))/datasnap/rest/TSMMovimentoFinanceiro
get() { curl -s -u pdvweb:demo-senha "$base/$1"; echo; }
id=$(get MovimentoFinanceiroEmAberto/2/60002 | tr -dc '0-9')
echo "open cash: $id"
get ListarMovimentoFinanceiro/2/60002
get "ListarItensMovimentoFinanceiro/$id/1"
if [ "${1:-}" = fechar ]; then
  get "GravarMovimentoFinanceiroItem/$id/9/0/0/10"
  get "FecharMovimentoFinanceiro/$id"
  get "FecharMovimentoFinanceiro/$id"
fi
