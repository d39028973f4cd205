#!/usr/bin/env bash
# Confirms a free-pass ticket on one of the demo agent's seat locks (db/seed/ZGV/255_Passe.sql):
#   exemplos/confirmar-passe.sh            seat 8, lock 69000, form 1230002: the ticket is written
#   exemplos/confirmar-passe.sh 9 69001 1230003   the disabled quota is then full: refused, lock kept
# The seat packet is sent in the packet's XML form as its bytes. REST port: KORVANE_PORT + 100 (default 1514), as scripts/run takes it.
set -euo pipefail
S=${1:-8} L=${2:-69000} N=${3:-1230002}
T=$(date -d tomorrow +%Y%m%d)
P=$(printf '%s' '<?xml version="1.0" standalone="yes"?><DATAPACKET Version="2.0"><METADATA><FIELDS><FIELD attrname="Linha_Codigo" fieldtype="string" WIDTH="10"/><FIELD attrname="Sentido" fieldtype="string" WIDTH="5"/><FIELD attrname="DataHoraSaida" fieldtype="dateTime"/><FIELD attrname="DataHoraViagem" fieldtype="dateTime"/><FIELD attrname="Origem_Codigo" fieldtype="string" WIDTH="10"/><FIELD attrname="Destino_Codigo" fieldtype="string" WIDTH="10"/><FIELD attrname="Embarque_Codigo" fieldtype="string" WIDTH="10"/><FIELD attrname="Desembarque_Codigo" fieldtype="string" WIDTH="10"/><FIELD attrname="Categoria_Codigo" fieldtype="string" WIDTH="2"/><FIELD attrname="Poltrona" fieldtype="i4"/><FIELD attrname="Semaforo_Id" fieldtype="i4"/><FIELD attrname="Empresa_Codigo" fieldtype="string" WIDTH="5"/><FIELD attrname="Bilhete_Empresa" fieldtype="string" WIDTH="5"/><FIELD attrname="Bilhete_Modelo" fieldtype="string" WIDTH="10"/><FIELD attrname="Bilhete_Serie" fieldtype="string" WIDTH="5"/><FIELD attrname="Bilhete_Numero" fieldtype="string" WIDTH="10"/><FIELD attrname="Bilhete_TipoDescricao" fieldtype="string" WIDTH="20"/><FIELD attrname="Passageiro_Nome" fieldtype="string" WIDTH="60"/></FIELDS><PARAMS/></METADATA><ROWDATA><ROW Linha_Codigo="1001" Sentido="Ida" DataHoraSaida="'$T'T10:30:00000" DataHoraViagem="'$T'T10:30:00000" Origem_Codigo="0002" Destino_Codigo="0005" Embarque_Codigo="0002" Desembarque_Codigo="0005" Categoria_Codigo="06" Poltrona="'$S'" Semaforo_Id="'$L'" Empresa_Codigo="00001" Bilhete_Empresa="00001" Bilhete_Modelo="PASSE" Bilhete_Serie="S/N" Bilhete_Numero="'$N'" Bilhete_TipoDescricao="Deficiente" Passageiro_Nome="HELENA COSTA"/></ROWDATA></DATAPACKET>' | od -An -tu1 -v | tr -s ' \n' ',' | sed 's/^,//;s/,$//')
curl -s -u pdvweb:demo-senha --data-binary @- \
  "http://127.0.0.1:$(( ${KORVANE_PORT:-1414} + 100 ))/datasnap/rest/TSMPessoa/%22ConfirmarOperacaoPessoaPasse%22/" <<EOF
{"_parameters":[70,0,[$P],{"type":"uTipo.TImpressoPersistent","id":1,"fields":{"Utilizado":false}},
 {"type":"uTipo.TSessao","id":2,"fields":{"Seccionamento_Codigo":"0002","Seccionamento_Nome":"Tietê",
 "Funcionario_CodigoSAT":"SAT601","Funcionario_NomeUsual":"Tereza"}},false]}
EOF
echo
