#!/usr/bin/env bash
# Writes priced seats of the 08:00 trip 161 of line 1001 six days from today (0002 São Paulo to 0005
# Belo Horizonte, 683_Passagem.sql) as reservations with TSMPassagem.Executar, as the point of sale of
# cashier caixa.tiete (employee SAT601) at agency 0002 sends them: one packet row per seat (here built in
# the packet's XML form and sent as its bytes), and the ticket to record (type "04", agency and agent).
#
#   exemplos/reservar-poltronas.sh [--sobrepor] SEAT:LOCK:NUMBER:PASSENGER ...
#
# LOCK is the seat lock's id (0 for none); NUMBER the reservation number (model RESERVA, series 1);
# --sobrepor lets the reservations take over older reservations of their seats (PodeSobreporReserva).
# The fare recorded is 172.77 with the boarding fee 5.25. Prints the call's answer.
# Port: KORVANE_PORT (TCP, default 1414), as scripts/run takes it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
sobrepor=false
if [ "${1:-}" = "--sobrepor" ]; then sobrepor=true; shift; fi
[ $# -gt 0 ] || { echo "usage: $0 [--sobrepor] SEAT:LOCK:NUMBER:PASSENGER ..." >&2; exit 2; }

dia=$(date -d '6 days' +%Y%m%d)
linhas=""
for a in "$@"; do
  IFS=: read -r poltrona trava numero nome <<<"$a"
  for n in "$poltrona" "$trava" "$numero"; do
    case $n in ''|*[!0-9]*) echo "not a number: $n" >&2; exit 2 ;; esac
  done
  linhas+="<ROW Poltrona=\"$poltrona\" Semaforo_Id=\"$trava\" Viagem_Id=\"161\" Linha_Codigo=\"1001\""
  linhas+=" Linha_Descricao=\"São Paulo x Belo Horizonte\" Sentido=\"Ida\" Origem_Codigo=\"0002\" Destino_Codigo=\"0005\""
  linhas+=" Embarque_Codigo=\"0002\" Desembarque_Codigo=\"0005\" Categoria_Codigo=\"06\""
  linhas+=" DataHoraSaida=\"${dia}T08:00:00000\" DataHoraViagem=\"${dia}T08:00:00000\" Empresa_Codigo=\"00001\""
  linhas+=" Bilhete_Empresa=\"00001\" Bilhete_Modelo=\"RESERVA\" Bilhete_Serie=\"1\" Bilhete_Numero=\"$numero\""
  linhas+=" TarifaGravar=\"172.77\" Seguro=\"0\" TaxaEmbarque=\"5.25\" Adicional=\"0\" Passageiro_Nome=\"$nome\""
  linhas+=" DescontoRecurso=\"0\" DescontoEfetivo=\"0\" DescontoAutorizado=\"0\" DescontoLimite=\"0\"/>"
done
campos=""
for c in Poltrona:i4 Semaforo_Id:i4 Viagem_Id:i4; do campos+="<FIELD attrname=\"${c%:*}\" fieldtype=\"${c#*:}\"/>"; done
for c in Linha_Codigo:10 Linha_Descricao:100 Sentido:10 Origem_Codigo:10 Destino_Codigo:10 Embarque_Codigo:10 \
         Desembarque_Codigo:10 Categoria_Codigo:10; do
  campos+="<FIELD attrname=\"${c%:*}\" fieldtype=\"string\" WIDTH=\"${c#*:}\"/>"
done
campos+='<FIELD attrname="DataHoraSaida" fieldtype="dateTime"/><FIELD attrname="DataHoraViagem" fieldtype="dateTime"/>'
for c in Empresa_Codigo:5 Bilhete_Empresa:5 Bilhete_Modelo:10 Bilhete_Serie:5 Bilhete_Numero:10; do
  campos+="<FIELD attrname=\"${c%:*}\" fieldtype=\"string\" WIDTH=\"${c#*:}\"/>"
done
for c in TarifaGravar Seguro TaxaEmbarque Adicional; do campos+="<FIELD attrname=\"$c\" fieldtype=\"r8\" SUBTYPE=\"Money\"/>"; done
for c in Passageiro_Nome:70 Passageiro_CPF:20 Passageiro_RG:20 Passageiro_Telefone:20; do
  campos+="<FIELD attrname=\"${c%:*}\" fieldtype=\"string\" WIDTH=\"${c#*:}\"/>"
done
for c in DescontoRecurso DescontoEfetivo DescontoAutorizado DescontoLimite; do
  campos+="<FIELD attrname=\"$c\" fieldtype=\"r8\" SUBTYPE=\"Money\"/>"
done
pacote=$(printf '%s' '<?xml version="1.0" standalone="yes"?><DATAPACKET Version="2.0"><METADATA><FIELDS>'"$campos"\
'</FIELDS><PARAMS/></METADATA><ROWDATA>'"$linhas"'</ROWDATA></DATAPACKET>' | od -An -tu1 -v | tr -s ' \n' ',' | sed 's/^,//;s/,$//')
registro='{"type":"uCLPassagem.TPassagem","id":1,"fields":{"PodeSobreporReserva":'"$sobrepor"',"FTipo":"04",
 "FAgencia_Emitiu":{"type":"uCLPassagem.TSeccionamentoClass","id":2,"fields":{"FCodigo":"0002","FNome":"Rodoviária do Tietê"}},
 "FAgencia_Marcou":{"type":"uCLPassagem.TSeccionamentoClass","id":3,"fields":{"FCodigo":"0002","FNome":"Rodoviária do Tietê"}},
 "FOperador_Emitiu":{"type":"uCLPassagem.TFuncionarioClass","id":4,"fields":{"FCodigoSAT":"SAT601","FNomeUsual":"Tereza"}}}}'
exec ./tcp TSMPassagem.Executar "[[$pacote],$registro]"
