#!/usr/bin/env bash
# Marks a seat of tomorrow's 08:00 trip 111 of line 1001 (0002 São Paulo to 0005 Belo Horizonte) as
# cashier caixa.tiete (60001) at agency 0002 and confirms it at the point of sale: the request
# exemplos/confirmacao-pdv.json and the empty priced-seat packet exemplos/pacote-passagem-vazio.xml
# (sent as its bytes) come back as one priced BPe row (db/seed/ZGV/281_ConfirmacaoPoltrona.sql):
#   exemplos/confirmar-marcacao.sh [seat] [company] [model]   (free seats of the demo trip: 3, 4, 6,
#   10, 11, 13 to 16; a seat marked once stays locked for 15 minutes)
#   exemplos/confirmar-marcacao.sh 15              BPe of company 00001, model BPE0002SP series 1
#   exemplos/confirmar-marcacao.sh 16 00053        company 00053 issues no BPe: a VOUCHER row
# Each confirmation takes two numbers of the series (BPeNumeracao 79001 or 79002). REST answers a call
# with its first output only: a confirmed seat answers the request object back, a refusal
# {"error":"…"}; the priced packet itself reaches point-of-sale (TCP) clients.
# REST port: KORVANE_PORT + 100 (default 1514), as scripts/run takes it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
S=${1:-15} E=${2:-00001} M=${3:-BPE}
URL="http://127.0.0.1:$(( ${KORVANE_PORT:-1414} + 100 ))/datasnap/rest"
T="$(date -d tomorrow +%F)%2008:00:00"
# Tomorrow 08:00 and today 09:00 as day numbers of the client's date-time.
D=$(( $(date +%s) / 86400 + 25570 ))
V="$D.3333333333" H="$((D - 1)).375"
L=$(curl -s -u pdvweb:demo-senha "$URL/TSMHorarios/MarcacaoPoltrona/0002/caixa.tiete/1001/$T/1/0002/0005/$S/false/0/Marcar")
case $L in ''|0|*[!0-9]*) echo "seat $S could not be marked: $L" >&2; exit 1 ;; esac
echo "seat $S marked, lock $L" >&2
P=$(tr -d '\n' < pacote-passagem-vazio.xml | od -An -tu1 -v | tr -s ' \n' ',' | sed 's/^,//;s/,$//')
R=$(tr -d '\n' < confirmacao-pdv.json | sed -e "s/\"PoltronaSelecionada\":[0-9]*/\"PoltronaSelecionada\":$S/" \
  -e "s/\"Semaforo_Id\":[0-9]*/\"Semaforo_Id\":$L/" -e "s/\"DataVenda\":[0-9.]*/\"DataVenda\":$H/" \
  -e "s/\"\(DataViagem\|DataHoraInicial\|DataHoraViagem\|DataHoraSaida\)\":[0-9.]*/\"\1\":$V/g" \
  -e "s/\"Empresa_Codigo\":\"00001\"/\"Empresa_Codigo\":\"$E\"/" -e "s/\"Modelo_Codigo\":\"BPE\"/\"Modelo_Codigo\":\"$M\"/")
curl -s -u pdvweb:demo-senha --data-binary @- "$URL/TSMVendas/%22ConfirmarMarcacaoPoltronaPDV%22/" <<JSON
{"_parameters":[$R,[$P]]}
JSON
echo
