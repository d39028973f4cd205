#!/usr/bin/env bash
# The partner agency 0004 (db/seed/*/308_ComissaoParceiro.sql), as a web client asks:
#   exemplos/comissao-parceiro.sh             the partner agency; the days without a commission run (today);
#                                              today's commissions computed (a packet: an array of bytes)
#   exemplos/comissao-parceiro.sh registrar   records today's packet as sent back by the client (true, "")
#   exemplos/comissao-parceiro.sh carregar    carries last week's -50.00 into this week's closing (days of
#                                              30.00 and 40.00 become 0.00 and 20.00), totals it and shows
#                                              the boleto query of this week (exemplos/fechamento-parceiro.json)
# Dates are the load day's: the closings and runs of the demo are relative to it. REST port: KORVANE_PORT + 100 (default 1514), as scripts/run takes it.
set -euo pipefail
cd "$(dirname "$0")"
base=http://127.0.0.1:$(( ${KORVANE_PORT:-1414} + 100 ))/datasnap/rest/TSMAgencia
get() { curl -s -u pdvweb:demo-senha "$base/$1"; echo; }
post() { curl -s -u pdvweb:demo-senha --data-binary @- "$base/%22$1%22/"; echo; }
hoje=$(date +%Y-%m-%d)
ontem=$(date -d yesterday +%Y-%m-%d)
dia() { echo $(( $(date -d "$1" +%s) / 86400 + 25569 )); } # the platform's day number of a date
get VerificarSeccionamentoGlobusParceiro/0004
get "ExisteProcessamentoComissao/4/$ontem%2000:00:00.000/$hoje%2000:00:00.000"
pacote=$(get "ProcessarComissaoMovimento/4/$hoje%2000:00:00.000" | jq -c 'if type == "object" then .result[0] else . end')
echo "$pacote"
case "${1:-}" in
registrar)
  echo "{\"_parameters\": [$pacote, {\"type\": \"uTipo.TSessao\", \"id\": 1, \"fields\": {\"Usuario_Id\": 60002}}]}" |
    post RegistrarComissaoMovimento
  get "ExisteProcessamentoComissao/4/$ontem%2000:00:00.000/$hoje%2000:00:00.000"
  ;;
carregar)
  get VerificarSaldoAnteriorFechamentoParceiro/89001
  fechamento=$(sed -e "s/\"@INICIO@\"/$(dia '-6 days')/" -e "s/\"@FIM@\"/$(dia today)/g" fechamento-parceiro.json)
  echo "$fechamento" | post AtualizarFechamentoParceiro
  echo "$fechamento" | post ConsultarFechamentoParceiroBoletoGerado
  ;;
esac
