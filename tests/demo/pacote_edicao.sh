#!/usr/bin/env bash
# The packet tool's reading and editing modes (exemplos/ferramentas/korvane-pacote.cpp) as the sale demo
# uses them: the packets of several answers joined into one, values set by the field's type on every
# row or on one, the packet written back in its own form and read again; a value that does not fit,
# an unknown field or row, or packets of other fields stop it with status 1 and a message.
# Environment: KORVANE_FERRAMENTAS, the folder of korvane-pacote.
set -uo pipefail
tool=${KORVANE_FERRAMENTAS:?}/korvane-pacote
falhas=0
falha() { echo "pacote_edicao: $*"; falhas=$((falhas + 1)); }

bytes() { printf '%s' "$1" | od -An -tu1 -v | tr -s ' \n' ',' | sed 's/^,//;s/,$//'; }
pacote() {
  printf '<?xml version="1.0" standalone="yes"?><DATAPACKET Version="2.0"><METADATA><FIELDS>%s</FIELDS><PARAMS/></METADATA><ROWDATA>%s</ROWDATA></DATAPACKET>' "$1" "$2"
}
campos='<FIELD attrname="Nome" fieldtype="string" WIDTH="20"/><FIELD attrname="Poltrona" fieldtype="i4"/><FIELD attrname="Livre" fieldtype="boolean"/><FIELD attrname="Tarifa" fieldtype="r8" SUBTYPE="Money"/><FIELD attrname="Saida" fieldtype="dateTime"/><FIELD attrname="Peso" fieldtype="r8"/>'
A=$(pacote "$campos" '<ROW Nome="ANA" Poltrona="7" Livre="TRUE" Tarifa="80" Saida="20261230T08:00:00000" Peso="1.5"/>')
B=$(pacote "$campos" '<ROW Nome="PEDRO" Poltrona="7" Livre="FALSE" Tarifa="0"/>')
OUTRO=$(pacote '<FIELD attrname="Nome" fieldtype="string" WIDTH="20"/>' '<ROW Nome="X"/>')
# Two answers: a point-of-sale TCP answer holding a packet among other outputs, and a bare packet.
entrada="{\"result\":[{\"type\":\"uTipo.T\",\"id\":1,\"fields\":{}},[$(bytes "$A")],\"\",true]}
[$(bytes "$B")]"
todos=Nome,Poltrona,Livre,Tarifa,Saida,Peso
tab=$'\t'

# Joined and edited: what --valores reads back. Each case: the edit's arguments separated by ";", then
# the rows separated by "|".
casos=(
  "" "ANA${tab}7${tab}true${tab}80${tab}2026-12-30 08:00:00${tab}1.5|PEDRO${tab}7${tab}false${tab}0${tab}${tab}"
  "Tarifa=172.77;Livre=false" "ANA${tab}7${tab}false${tab}172.77${tab}2026-12-30 08:00:00${tab}1.5|PEDRO${tab}7${tab}false${tab}172.77${tab}${tab}"
  "--linha;2;Nome=PEDRO LIMA;Poltrona=;Livre=true;Tarifa=0.0001;Saida=2026-12-31 22:15:00;Peso=0.125" "ANA${tab}7${tab}true${tab}80${tab}2026-12-30 08:00:00${tab}1.5|PEDRO LIMA${tab}${tab}true${tab}0.0001${tab}2026-12-31 22:15:00${tab}0.125"
  "Tarifa=5;--linha;1;Tarifa=92.35;Nome=;Saida=2027-01-02" "${tab}7${tab}true${tab}92.35${tab}2027-01-02 00:00:00${tab}1.5|PEDRO${tab}7${tab}false${tab}5${tab}${tab}"
)
for ((i = 0; i < ${#casos[@]}; i += 2)); do
  args=() esperado=${casos[i + 1]//|/$'\n'}
  [ -n "${casos[i]}" ] && IFS=';' read -r -a args <<<"${casos[i]}"
  editado=$(printf '%s\n' "$entrada" | "$tool" --editar "${args[@]}") || { falha "--editar ${casos[i]} failed"; continue; }
  case $editado in '[60,63,120,109,108'*) ;; *) falha "--editar ${casos[i]}: not written back as XML: ${editado:0:40}" ;; esac
  obtido=$(printf '%s\n' "$editado" | "$tool" --valores "$todos")
  [ "$obtido" = "$esperado" ] || falha "--editar ${casos[i]}: read back"$'\n'"$obtido"$'\n'"expected"$'\n'"$esperado"
done

# An edited packet edits again (its own output is a packet the tool reads).
duas=$(printf '%s\n' "$entrada" | "$tool" --editar --linha 1 Nome=UM | "$tool" --editar --linha 2 Nome=DOIS |
  "$tool" --valores Nome)
[ "$duas" = "UM"$'\n'"DOIS" ] || falha "a second edit reads $duas"

# Refusals: status 1, the message on standard error, nothing on standard output.
recusas=(
  "Campo=1" "the packet has no field Campo"
  "Tarifa=1.23456" "Tarifa: 1.23456 has more than four decimals"
  "Tarifa=12,50" "Tarifa: 12,50 is no number"
  "Poltrona=7.5" "Poltrona: 7.5 is no integer"
  "Poltrona=99999999999" "Poltrona: 99999999999 is too large"
  "Livre=sim" "Livre: sim is neither true nor false"
  "Saida=2026-13-01" "Saida: 2026-13-01 is no yyyy-mm-dd hh:nn:ss"
  "Saida=2026-12-30T08:00:00" "Saida: 2026-12-30T08:00:00 is no yyyy-mm-dd hh:nn:ss"
  "Peso=1e" "Peso: 1e is no number"
  "--linha 3 Nome=X" "the packet has no row 3 (it has 2)"
)
for ((i = 0; i < ${#recusas[@]}; i += 2)); do
  # shellcheck disable=SC2086
  saida=$(printf '%s\n' "$entrada" | "$tool" --editar ${recusas[i]} 2>"${TMPDIR:-/tmp}/pacote_edicao.$$")
  rc=$?
  erro=$(cat "${TMPDIR:-/tmp}/pacote_edicao.$$")
  [ $rc -eq 1 ] && [ -z "$saida" ] && [ "$erro" = "korvane-pacote: ${recusas[i + 1]}" ] ||
    falha "--editar ${recusas[i]}: status $rc, output ${saida:0:40}, message $erro"
done
saida=$(printf '%s\n%s\n' "[$(bytes "$A")]" "[$(bytes "$OUTRO")]" | "$tool" --editar 2>"${TMPDIR:-/tmp}/pacote_edicao.$$")
[ $? -eq 1 ] && [ "$(cat "${TMPDIR:-/tmp}/pacote_edicao.$$")" = "korvane-pacote: packet 2 has other fields than packet 1" ] ||
  falha "packets of other fields were joined: ${saida:0:40}"
saida=$(echo '{"result":[1,"x"]}' | "$tool" --editar Nome=X 2>"${TMPDIR:-/tmp}/pacote_edicao.$$")
[ $? -eq 1 ] && [ "$(cat "${TMPDIR:-/tmp}/pacote_edicao.$$")" = "korvane-pacote: no data packet on standard input" ] ||
  falha "no packet: ${saida:0:40}"
rm -f "${TMPDIR:-/tmp}/pacote_edicao.$$"

if [ $falhas -gt 0 ]; then echo "pacote_edicao: $falhas failures"; exit 1; fi
echo "pacote_edicao: packets joined, edited by field type, written back and read again; bad values refused"
