#!/usr/bin/env bash
# Moves a demo ticket of the 08:00 trip 121 of the day after tomorrow to tomorrow's 22:00 trip 112 of
# line 1001 (0002 São Paulo to 0005 Belo Horizonte, category 02) as cashier caixa.tiete (SAT601,
# Tereza) at agency 0002 (db/seed/ZGV/673_Transferencia.sql): first the new seat is marked, as the
# point of sale marks it, then the move is sent with that lock in the request packet (its XML form,
# sent as its bytes):
#   exemplos/transferir-passagem.sh [transferir|remarcar] [ticket] [seat] [passenger]
#   exemplos/transferir-passagem.sh transferir 67300 41 "Helena Duarte"   ticket 67300 (and its linked
#                                                                         ticket 67301) onto seat 41
#   exemplos/transferir-passagem.sh transferir 67302 42                   refused: travel insurance
# The answer: {"result":[]} for a move, {"error":"…"} for a refusal (the seat lock then stays).
# REST port: KORVANE_PORT + 100 (default 1514), as scripts/run takes it.
set -euo pipefail
O=${1:-transferir} N=${2:-67300} S=${3:-41} NOME=${4:-Passageiro}
case $O in transferir) M=ConfirmarOperacaoTransferirPassagem ;; remarcar) M=ConfirmarOperacaoRemarcarPassagem ;;
  *) echo "transferir or remarcar" >&2; exit 2 ;; esac
URL="http://127.0.0.1:$(( ${KORVANE_PORT:-1414} + 100 ))/datasnap/rest"
T=$(date -d tomorrow +%Y%m%d)
L=$(curl -s -u pdvweb:demo-senha "$URL/TSMHorarios/MarcacaoPoltrona/0002/caixa.tiete/1001/$(date -d tomorrow +%F)%2022:00:00/1/0002/0005/$S/false/0/Marcar")
case $L in ''|0|*[!0-9]*) echo "seat $S could not be marked: $L" >&2; exit 1 ;; esac
# Today as the day number of the client's date-time: the sale date of the fare.
H=$(( $(date +%s) / 86400 + 25569 ))
P=$(printf '%s' '<?xml version="1.0" standalone="yes"?><DATAPACKET Version="2.0"><METADATA><FIELDS><FIELD attrname="Bilhete_Empresa" fieldtype="string" WIDTH="5"/><FIELD attrname="Bilhete_Modelo" fieldtype="string" WIDTH="10"/><FIELD attrname="Bilhete_Serie" fieldtype="string" WIDTH="5"/><FIELD attrname="Bilhete_Numero" fieldtype="i4"/><FIELD attrname="Empresa_Codigo" fieldtype="string" WIDTH="5"/><FIELD attrname="Linha_Codigo" fieldtype="string" WIDTH="10"/><FIELD attrname="Sentido" fieldtype="string" WIDTH="5"/><FIELD attrname="Categoria_Codigo" fieldtype="string" WIDTH="2"/><FIELD attrname="DataHoraSaida" fieldtype="dateTime"/><FIELD attrname="DataHoraViagem" fieldtype="dateTime"/><FIELD attrname="Origem_Codigo" fieldtype="string" WIDTH="10"/><FIELD attrname="Destino_Codigo" fieldtype="string" WIDTH="10"/><FIELD attrname="Embarque_Codigo" fieldtype="string" WIDTH="10"/><FIELD attrname="Desembarque_Codigo" fieldtype="string" WIDTH="10"/><FIELD attrname="Poltrona" fieldtype="i4"/><FIELD attrname="Semaforo_Id" fieldtype="i4"/><FIELD attrname="Passageiro_Nome" fieldtype="string" WIDTH="60"/><FIELD attrname="Passageiro_Identidade" fieldtype="string" WIDTH="20"/><FIELD attrname="Passageiro_OrgaoExpedidor" fieldtype="string" WIDTH="20"/><FIELD attrname="Passageiro_Telefone" fieldtype="string" WIDTH="20"/></FIELDS><PARAMS/></METADATA><ROWDATA><ROW Bilhete_Empresa="00001" Bilhete_Modelo="ECF" Bilhete_Serie="1" Bilhete_Numero="'$N'" Empresa_Codigo="00001" Linha_Codigo="1001" Sentido="Ida" Categoria_Codigo="02" DataHoraSaida="'$T'T22:00:00000" DataHoraViagem="'$T'T22:00:00000" Origem_Codigo="0002" Destino_Codigo="0005" Embarque_Codigo="0002" Desembarque_Codigo="0005" Poltrona="'$S'" Semaforo_Id="'$L'" Passageiro_Nome="'"$NOME"'" Passageiro_Identidade="'$N'-SP" Passageiro_OrgaoExpedidor="SSP" Passageiro_Telefone="11 4000-6730"/></ROWDATA></DATAPACKET>' | od -An -tu1 -v | tr -s ' \n' ',' | sed 's/^,//;s/,$//')
curl -s -u pdvweb:demo-senha --data-binary @- "$URL/TSMVendas/%22$M%22/" <<JSON
{"_parameters":[[$P],{"type":"uTipo.TSessao","id":1,"fields":{"Usuario_Id":60001,"Seccionamento_Id":2,
 "Seccionamento_Codigo":"0002","Seccionamento_Nome":"Tietê","Funcionario_Id":60001,"Funcionario_CodigoSAT":"SAT601",
 "Funcionario_NomeUsual":"Tereza"}},false,false,0,$H,"Supervisão 0002"]}
JSON
echo
