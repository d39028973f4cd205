#!/usr/bin/env bash
# The connection search (db/seed/ZGV/230_Conexoes.sql): tomorrow's connection 64002, Campinas 0003 to
# Rio 0004 via Tietê 0002. REST answers the totals packet (TarifaConexao); the legs come over TCP.
set -euo pipefail
curl -s -u pdvweb:demo-senha --data-binary '{"_parameters":["64002","0003","0004","0003","0004",{"type":"uTipo.TSessao","id":1,"fields":{"Usuario_Id":60001,"Seccionamento_Id":2,"Seccionamento_Codigo":"0002"}},null]}' \
  "http://127.0.0.1:$(( ${KORVANE_PORT:-1414} + 100 ))/datasnap/rest/TSMHorarios/%22CarregarHorariosConexao_V2%22/"
echo
