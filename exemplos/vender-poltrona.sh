#!/usr/bin/env bash
# Sells seats of tomorrow's 08:00 trip 111 of line 1001 (0002 São Paulo to 0005 Belo Horizonte) end to
# end, as the point of sale of cashier caixa.tiete (60001, employee SAT601) at agency 0002 does:
#   MarcacaoPoltrona_V3 marks each seat; ConfirmarMarcacaoPoltronaPDV prices it into one row of the
#   priced-seat packet (over TCP: REST answers a call with its first output only, the request); the
#   point of sale joins the rows into one packet and fills in what is its own, the passenger, the ticket
#   type, the fare to record (the fare shown) and the total (fare, boarding fee, insurance and toll)
#   (exemplos/pacote --editar); GravarVenda opens the sale; ConfirmarPassagemFast records the tickets;
#   GerarPagamento_EmpresaV2 pays the totals in cash; ConfirmarValidarVenda confirms the sale. Then the
#   sale's tickets as CarregarPassagensDaVenda loads them.
#
#   exemplos/vender-poltrona.sh 7                 a BPe of company 00001 (model BPE0002SP series 1)
#   exemplos/vender-poltrona.sh 8 impresso 1003   the printed form number 1003 of model "BP" series "1"
#                                                 (281_ConfirmacaoPoltrona.sql; free: 1000, 1003 to 1009)
#   exemplos/vender-poltrona.sh 11 colo           an adult and a lap child (type "08", priced free as a
#                                                 child) riding on the adult's seat
#   exemplos/vender-poltrona.sh 3 passe 4         Helena Costa's disabled pass 70 (type "06", 070_Pessoas.sql)
#                                                 on seat 3 and her registered companion Paulo Costa on seat 4
# Every line printed is a call and its answer (REST answers with the call's first output: the lock,
# ConfirmarPassagemFast its Msg, empty on success, GerarPagamento_EmpresaV2 1000, ConfirmarValidarVenda
# FTotalDesconto). A call that fails stops the script with its answer.
# GERACAO=v3 records the tickets with ConfirmarPassagem_v3 and exemplos/confirmacao-v3.json instead.
# Ports: KORVANE_PORT (TCP, default 1414) and KORVANE_PORT + 100 (REST), as scripts/run takes them.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
S=${1:-7} TIPO=${2:-bpe} EXTRA=${3:-}
case $TIPO in
  bpe|colo) ;;
  impresso) [ -n "$EXTRA" ] || { echo "usage: $0 <seat> impresso <form number>" >&2; exit 2; } ;;
  passe) [ -n "$EXTRA" ] || { echo "usage: $0 <seat> passe <companion's seat>" >&2; exit 2; } ;;
  *) echo "usage: $0 <seat> [impresso <form number> | colo | passe <companion's seat>]" >&2; exit 2 ;;
esac
for n in "$S" "$EXTRA"; do
  case $n in *[!0-9]*) echo "not a number: $n" >&2; exit 2 ;; esac
done

# Tomorrow 08:00 as the REST path writes it, and tomorrow 08:00 and today 09:00 as day numbers of the
# client's date-time.
T="$(date -d tomorrow +%F)%2008:00:00"
D=$(( $(date +%s) / 86400 + 25570 ))
V="$D.3333333333" H="$((D - 1)).375"
SESSAO='{"type":"uTipo.TSessao","id":1,"fields":{"Usuario_Id":60001,"Usuario_Login":"caixa.tiete","Perfil_Id":60100,
 "Seccionamento_Id":2,"Seccionamento_Codigo":"0002","Seccionamento_Nome":"Rodoviária do Tietê","Funcionario_Id":60001,
 "Funcionario_CodigoSAT":"SAT601","Funcionario_Nome":"Tereza Tietê da Silva","Funcionario_NomeUsual":"Tereza"}}'
PASSE='{"type":"uTipo.TPasseLivre","id":3,"fields":{"Id":70,"Tipo":"tgPasseDeficiente","Numero":"123","Pessoa_Id":702,
 "Pessoa_Nome":"Helena Costa","Pessoa_CPF":"987.654.321-00","Pessoa_RG":"98.765.432-1","TemAcompanhante":true,
 "Pessoa_Acompanhante":"Paulo Costa","Pessoa_Acompanhante_Documento":"55.444.333-2"}}'
VAZIO=$(tr -d '\n' < pacote-passagem-vazio.xml | od -An -tu1 -v | tr -s ' \n' ',' | sed 's/^,//;s/,$//')
work=$(mktemp -d "${TMPDIR:-/tmp}/vender-poltrona.XXXXXX")
trap 'rm -rf "$work"' EXIT

falhou() { echo "$1: $2" >&2; exit 1; }

# Money as whole cents and back (the packet tool writes amounts with a decimal point).
centavos() {
  local v=$1 i f=
  i=${v%%.*}
  [ "$i" != "$v" ] && f=${v#*.}
  [ -z "${f:2}" ] || [ -z "${f:2//0/}" ] || falhou "amount" "$v is not whole cents"
  f=${f}00
  echo $(( 10#${i:-0} * 100 + 10#${f:0:2} ))
}
reais() { printf '%d.%02d' $(( $1 / 100 )) $(( $1 % 100 )); }

# Marks seat $1 and prices it: the TCP answer goes to $work/conf.<n>, the lock to $LOCK.
# $2: sed expressions that make the request this kind of ticket.
N=0
precificar() {
  local poltrona=$1 ajuste=${2:-} trava=${3:-}
  if [ -z "$trava" ]; then
    trava=$(./rest "TSMHorarios/MarcacaoPoltrona_V3/0002/caixa.tiete/1001/$T/1/0002/0005/0002/0005/1/$poltrona/false/0/$T/Marcar")
    case $trava in ''|0|*[!0-9]*) falhou "MarcacaoPoltrona_V3 poltrona $poltrona" "$trava" ;; esac
    echo "MarcacaoPoltrona_V3 poltrona $poltrona: $trava"
  fi
  LOCK=$trava
  local pedido
  pedido=$(tr -d '\n' < confirmacao-pdv.json | sed -e "s/\"PoltronaSelecionada\":[0-9]*/\"PoltronaSelecionada\":$poltrona/" \
    -e "s/\"Semaforo_Id\":[0-9]*/\"Semaforo_Id\":$trava/" -e "s/\"DataVenda\":[0-9.]*/\"DataVenda\":$H/" \
    -e "s/\"\(DataViagem\|DataHoraInicial\|DataHoraViagem\|DataHoraSaida\)\":[0-9.]*/\"\1\":$V/g" ${ajuste:+-e "$ajuste"})
  N=$((N + 1))
  ./tcp TSMVendas.ConfirmarMarcacaoPoltronaPDV "[$pedido,[$VAZIO]]" > "$work/conf.$N"
  grep -q '^{"result":\[.*,"",true\]}$' "$work/conf.$N" || falhou "ConfirmarMarcacaoPoltronaPDV poltrona $poltrona" "$(cat "$work/conf.$N")"
  local modelo serie numero tela taxa seguro pedagio
  IFS=$'\t' read -r modelo serie numero tela taxa seguro pedagio < <(./pacote \
    --valores Bilhete_Modelo,Bilhete_Serie,Bilhete_Numero,TarifaTela,TaxaEmbarque,Seguro,Pedagio < "$work/conf.$N")
  echo "ConfirmarMarcacaoPoltronaPDV poltrona $poltrona: $modelo série ${serie// /} nº $numero, tarifa $(reais "$(centavos "$tela")")," \
    "taxa $(reais "$(centavos "$taxa")"), seguro $(reais "$(centavos "$seguro")"), pedágio $(reais "$(centavos "$pedagio")")"
  TOTAL[N]=$(( $(centavos "$tela") + $(centavos "$taxa") + $(centavos "$seguro") + $(centavos "$pedagio") ))
  TELA[N]=$tela
}

# What the point of sale fills in on row $1: passenger name, document, phone and ticket type, then more.
linha() {
  local n=$1 nome=$2 doc=$3 fone=$4 tipo=$5; shift 5
  EDICAO+=(--linha "$n" "TarifaGravar=${TELA[$n]}" "Total=$(reais "${TOTAL[$n]}")" "TipoBilhete=$tipo"
    "Passageiro_Nome=$nome" "Passageiro_RG=$doc" "Passageiro_OrgaoExp=SSP" "Passageiro_Telefone=$fone" "$@")
}
declare -a TOTAL TELA EDICAO
EDICAO=(VendaEmAberto=false MelhorIdade=false VendaCasada=false PodeSobrePorReserva=false eOperacaoSimultanea=false
  SeguroViagem=0 DescontoLiquido=0 PasseLivre_Id=0 Fidelidade_Id=0 ClasseTarifaria_Id=0 CortesiaAutorizacao_Id=0)

case $TIPO in
  bpe)
    precificar "$S"
    linha 1 "MARINA ALVES" "66.015.432-8" "11 98888-1234" 01 ;;
  impresso)
    precificar "$S" "s/\"Modelo_Codigo\":\"BPE\",\"Serie_Codigo\":\"\",\"Bilhete_Inicial\":0/\"Modelo_Codigo\":\"BP\",\"Serie_Codigo\":\"1\",\"Bilhete_Inicial\":$EXTRA/"
    linha 1 "RICARDO MOURA" "23.456.789-0" "11 97777-4321" 01 ;;
  colo)
    precificar "$S"
    precificar "$S" 's/"Conexao_Id":0,/"Conexao_Id":0,"Crianca":true,/' "$LOCK"
    linha 1 "ANA LIMA" "34.567.890-1" "11 96666-5555" 01
    linha 2 "PEDRO LIMA" "45.678.901-2" "11 96666-5555" 08 ;;
  passe)
    ajuste="s/\"DadosPasseLivre\":{[^}]*}}/\"DadosPasseLivre\":$(tr -d '\n' <<<"$PASSE" | sed 's/[&/\]/\\&/g')/;s/\"Conexao_Id\":0,/\"Conexao_Id\":0,\"PasseDeficiente\":true,/"
    precificar "$S" "$ajuste"
    precificar "$EXTRA" "$ajuste"
    linha 1 "Helena Costa" "98.765.432-1" "" 06 PasseLivre_Id=70 PasseLivre_Acompanhante=false
    linha 2 "Paulo Costa" "55.444.333-2" "" 06 PasseLivre_Id=70 PasseLivre_Acompanhante=true ;;
esac

cat "$work"/conf.* | ./pacote --editar "${EDICAO[@]}" > "$work/pacote"
PACOTE=$(cat "$work/pacote")

VENDA=$(./rest TSMVendas/GravarVenda/1/2/60001/60001)
case $VENDA in ''|0|*[!0-9]*) falhou GravarVenda "$VENDA" ;; esac
echo "GravarVenda: $VENDA"

if [ "${GERACAO:-}" = v3 ]; then
  # The generation-3 point of sale: ConfirmarPassagem_v3 with its parameters object (sale mode, this
  # sale), over TCP: the packet is a var parameter and comes back first, then Msg (empty on success).
  PARAM=$(tr -d '\n' < confirmacao-v3.json | sed "s/\"Venda_Id\":0/\"Venda_Id\":$VENDA/")
  R=$(./tcp TSMVendas.ConfirmarPassagem_v3 "[$PACOTE,$PARAM,false]" | jq -c '.result[1:] // .')
  case $R in '["",'*',true]') ;; *) falhou ConfirmarPassagem_v3 "$R" ;; esac
  echo "ConfirmarPassagem_v3 (Msg, pVenda_Id, pPassagem_Id, resultado): $R"
else
R=$(./rest -d - TSMVendas/ConfirmarPassagemFast <<JSON
{"_parameters":[$PACOTE,$SESSAO,$VENDA,false]}
JSON
)
[ "$R" = '""' ] || falhou ConfirmarPassagemFast "$R"
echo "ConfirmarPassagemFast: $R"
fi

total=0
for ((i = 1; i <= N; i++)); do total=$((total + TOTAL[i])); done
R=$(./rest -d - TSMPagamento/GerarPagamento_EmpresaV2 <<JSON
{"_parameters":[[{"type":"uTipo.TVendaPagamentoEmpresa","id":1,"fields":{"Venda_Id":$VENDA,"Tipo":"Dinheiro",
 "Usuario_Id":60001,"TipoPagamento":"tpDinheiro","Valor":$(reais $total),"DataHoraRegistro":0,"Empresa_Id":1,"Passageiro_Id":0}}]]}
JSON
)
[ "$R" = 1000 ] || falhou GerarPagamento_EmpresaV2 "$R"
echo "GerarPagamento_EmpresaV2 (dinheiro $(reais $total)): $R"

R=$(./rest -d - TSMVendas/ConfirmarValidarVenda <<JSON
{"_parameters":[$PACOTE,$VENDA,"São Paulo x Belo Horizonte",$SESSAO,0,{"type":"uTipo.TZuDadosECF","id":2,"fields":{}}]}
JSON
)
case $R in *error*) falhou ConfirmarValidarVenda "$R" ;; esac
echo "ConfirmarValidarVenda: $R"

./rest "TSMVendas/CarregarPassagensDaVenda/$VENDA" |
  ./pacote --com Id,Modelo,Serie,Bilhete,Poltrona,TipoBilh,Tarifa,TaxaEmb,Seguro,Pedagio,NomePass,SitBilh
