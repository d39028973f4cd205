#!/usr/bin/env bash
# The schedule search of tomorrow (db/seed/ZGV/260_HorariosBusca.sql) for cashier 60001 at agency 0002:
#   exemplos/busca-horarios.sh [origin] [destination]   (default 0002 0004; 0003 0004 a connection)
# The answer is the 115-field packet as bytes. REST port: KORVANE_PORT + 100 (default 1514), as scripts/run takes it.
set -euo pipefail
O=${1:-0002} D=${2:-0004}
DIA=$(( ($(date -d tomorrow +%s) / 86400) + 25569 ))
curl -s -u pdvweb:demo-senha --data-binary '{"type":"uTipo.TConsHorarioParam","id":1,"fields":{"FOrigem":"'$O'","FDestino":"'$D'","FEmbarque":"'$O'","FDesembarque":"'$D'","FDataViagem":'$DIA',"FMostrarTarifa":true,"FSessao":{"type":"uTipo.TSessao","id":2,"fields":{"Usuario_Id":60001,"Seccionamento_Id":2,"Seccionamento_Codigo":"0002"}}}}' \
  "http://127.0.0.1:$(( ${KORVANE_PORT:-1414} + 100 ))/datasnap/rest/TSMHorarios/%22CarregarHorariosParam%22/"
echo
