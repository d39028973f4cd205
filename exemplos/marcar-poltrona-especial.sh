#!/usr/bin/env bash
# Asks whether a special seat may be marked on tomorrow's 10:30 trip 68000 of line 1001
# (db/seed/ZGV/250_Marcacao.sql): exemplos/marcar-poltrona-especial.sh <seat> '<ticket kind flag>'
#   3 '"IdosoGratuito":true'    free senior on a designated seat: accepted (REST answers the request back)
#   9 '"IdosoGratuito":true'    another seat: refused ("A poltrona 9 não está disponível para esta operação. …")
#   5 '"Estudante":true'        student: refused ("Atendimento de \"Estudante\" não autorizado!")
#   7 '"PasseDeficiente":true'  disabled pass 70 on seat 7: accepted
# REST carries only the first output (the request); the verdict text fMsg reaches TCP clients.
# D is tomorrow as a day number of the client's date-time (UTC day). REST port: KORVANE_PORT + 100 (default 1514), as scripts/run takes it.
set -euo pipefail
D=$(( $(date +%s) / 86400 + 25570 ))
curl -s -u pdvweb:demo-senha -X POST "http://127.0.0.1:$(( ${KORVANE_PORT:-1414} + 100 ))/datasnap/rest/TSMVendas/%22HorarioMarcarPoltronaFast%22/" -d '{"type":"uTipo.THorarioMarcarPoltronaFast","id":1,"fields":{"DadosHorario":{"type":"uTipo.TDadosConsultaHorario_V2","id":2,"fields":{"DataHoraInicial":'$D'.4375,"DataHoraViagem":'$D'.4375,"DataHoraSaida":'$D'.4375,"Linha_Codigo":"1001","Sentido":"Ida","Viagem_Id":68000,"Categoria":"06","PoltronaEspecialIdoso":2,"PoltronaEspecialJovem":2,"PoltronaEspecialDeficiente":2}},"Embarque_Codigo":"0002","Origem_Codigo":"0002","Desembarque_Codigo":"0003","Destino_Codigo":"0003","PoltronaEspecialIdosoIdent":"03,04","QuantidadePoltronaIdosoIdentDisp":2,"QuantidadePoltronaMarcadaNova":1,"MultiplicadorBeneficioOperacaoSimultanea":1,"PoltronaSelecionada":'${1:-3}',"DadosPasseLivre":{"type":"uTipo.TPasseLivre","id":3,"fields":{"Id":70}},"Sessao":{"type":"uTipo.TSessao","id":4,"fields":{"Seccionamento_Id":2,"Seccionamento_Codigo":"0002"}},"TiposDeBilhetes":{"type":"uTipo.TTipoBilhete","id":5,"fields":{'"${2:-\"IdosoGratuito\":true}"'}}}}'
echo
