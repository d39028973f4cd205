#!/usr/bin/env bash
# Runs a walkthrough written in markdown and compares what each command prints with what it says:
#   passeio.sh <doc.md>                 on a server of its own, over a MariaDB of its own holding the
#                                       whole demo seed (db/seed/), with the fake BPe service
#                                       (scripts/bpe-falso), as scripts/run serves it
#   passeio.sh <doc.md> --sem-servidor  the blocks only (checks the comparison itself)
# With KORVANE_PASSEIO_GRAVAR=1 the ```text blocks of the document are rewritten with what the
# commands printed (for writing a new section: read every output so written before committing it).
#
# In the document, a ```sh block is run (all blocks in one shell, in order, from the project's folder,
# standard error with standard output); the ```text block right after it is what it prints. A ```sh
# block followed by no ```text block prints nothing. Dates of the output are compared as the document
# writes them: <hoje> is today (yyyy-mm-dd), <hoje+1> tomorrow, <hoje-1> yesterday, up to 800 days
# either way, and <hoje:dd/mm/aaaa> ... the same days as dd/mm/yyyy, <hoje:serial> ... as the day
# numbers (from 1899-12-30) of a JSON key named Data...; the milliseconds of a failed
# connection ("after 0 ms") are written "after <n> ms". The demo's ports 1414 and 1514 in
# a command stand for the ports of the server started here (KORVANE_PORT tells exemplos/ the same).
# Environment: KORVANE_SERVIDOR (the server program), KORVANE_FERRAMENTAS (the folder of korvane-tcp
# and korvane-pacote), KORVANE_TEST_DB_PORT (the tests' MariaDB port; this one listens 1000 above it,
# the fake BPe service 3000 above it). The commands get KORVANE_HOME, the server's home folder.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
doc=$1
servidor=1
[ "${2:-}" = "--sem-servidor" ] && servidor=0

work=$(mktemp -d "${TMPDIR:-/tmp}/korvane-passeio.XXXXXX")
pid="" bpe_pid=""
fim() {
  if [ -n "$pid" ]; then kill -TERM "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  if [ -n "$bpe_pid" ]; then kill -TERM "$bpe_pid" 2>/dev/null || true; fi
  if [ $servidor -eq 1 ]; then bash "$root/scripts/db" stop || true; fi
  rm -rf "$work"
}
trap fim EXIT

# The blocks: commands to $work/bloco.N.sh, expected outputs to $work/esperado.N, line numbers to $work/linhas.
awk -v w="$work" '
  /^```/ {
    if (modo != "") { modo = ""; next }
    info = substr($0, 4)
    if (info == "sh") { n++; modo = "sh"; print NR + 1 > (w "/linhas"); printf "" > (w "/bloco." n ".sh"); printf "" > (w "/esperado." n); ultimo = "sh"; next }
    if (info == "text" && ultimo == "sh") { modo = "text"; ultimo = ""; next }
    modo = "outro"; ultimo = ""; next
  }
  modo == "sh" { print > (w "/bloco." n ".sh") }
  modo == "text" { print > (w "/esperado." n) }
  modo == "" && NF > 0 { ultimo = "" }
  END { print n + 0 > (w "/total") }
' "$doc"
total=$(cat "$work/total")
if [ "$total" -eq 0 ]; then echo "passeio: no command block in $doc" >&2; exit 1; fi

livre() { # the first port from $1 on where nothing listens, with $2 more free above it (0 or 100)
  local p=$1
  while (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null || { [ "$2" -gt 0 ] && (exec 3<>"/dev/tcp/127.0.0.1/$((p + $2))") 2>/dev/null; }; do
    p=$((p + 1))
  done
  echo "$p"
}

tcp=1414
if [ $servidor -eq 1 ]; then
  export KORVANE_DB_DIR=$work/db KORVANE_DB_USER=korvane KORVANE_DB_PASSWORD=korvane
  KORVANE_DB_PORT=$(livre $(( ${KORVANE_TEST_DB_PORT:-3317} + 1000 )) 0)
  export KORVANE_DB_PORT
  bash "$root/scripts/db" start
  bash "$root/scripts/db" reset

  # Every demo person has a CPF of their own, with valid check digits.
  repetidos=$(bash "$root/scripts/db" client ZGV -N -e "SELECT GROUP_CONCAT(Pessoa_Id ORDER BY Pessoa_Id), CPF
    FROM PessoaFisica WHERE CPF IS NOT NULL GROUP BY REGEXP_REPLACE(CPF, '[^0-9]', '') HAVING COUNT(*) > 1")
  if [ -n "$repetidos" ]; then echo "passeio: demo people sharing a CPF:" >&2; echo "$repetidos" >&2; exit 1; fi
  while read -r pessoa cpf; do
    d=${cpf//[^0-9]/}
    ok=0
    if [ ${#d} -eq 11 ]; then
      s=0; for i in 0 1 2 3 4 5 6 7 8; do s=$((s + ${d:i:1} * (10 - i))); done; a=$(( s * 10 % 11 % 10 ))
      s=0; for i in 0 1 2 3 4 5 6 7 8 9; do s=$((s + ${d:i:1} * (11 - i))); done; b=$(( s * 10 % 11 % 10 ))
      [ "$a$b" = "${d:9:2}" ] && ok=1
    fi
    if [ $ok -eq 0 ]; then echo "passeio: person $pessoa has the invalid CPF $cpf" >&2; exit 1; fi
  done < <(bash "$root/scripts/db" client ZGV -N -e "SELECT Pessoa_Id, CPF FROM PessoaFisica WHERE CPF IS NOT NULL")

  tcp=$(livre $(( ${KORVANE_TEST_DB_PORT:-3317} + 2000 )) 100)
  home=$work/home
  bash "$root/scripts/home" "$KORVANE_SERVIDOR" "$home" "$tcp"
  # The fake BPe service, as scripts/run starts it (the program beside the server's).
  bpe_pid=$(bash "$root/scripts/bpe-falso" "$(dirname "$KORVANE_SERVIDOR")/korvane-bpe-falso" \
    "$(livre $(( ${KORVANE_TEST_DB_PORT:-3317} + 3000 )) 0)" "$work/bpe-falso.out")
  (cd "$home" && exec "$KORVANE_SERVIDOR" --home "$home" --console) >"$work/servidor.out" 2>&1 &
  pid=$!
  for _ in $(seq 1 600); do
    grep -q "Servidor DataSnap iniciado com sucesso." "$work/servidor.out" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if ! grep -q "Servidor DataSnap iniciado com sucesso." "$work/servidor.out"; then
    echo "passeio: the server did not start:" >&2; cat "$work/servidor.out" >&2; exit 1
  fi
fi
rest=$((tcp + 100))

# One shell runs every block in order; a marker line ends the output of each.
{
  echo "exec 2>&1"
  echo "cd '$root'"
  for n in $(seq 1 "$total"); do
    sed -e "s/127\.0\.0\.1:1514/127.0.0.1:$rest/g" -e "s/127\.0\.0\.1:1414/127.0.0.1:$tcp/g" "$work/bloco.$n.sh"
    printf "\nprintf '\\\\n@@passeio %s@@\\\\n'\n" "$n"
  done
} >"$work/tudo.sh"
# The days from 800 before today to 800 after, with their placeholders (one call of date for all).
seq -800 800 | paste -d' ' - <(seq -800 800 | sed 's/$/ days/' | date -f - +%F) \
  <(seq -800 800 | sed 's/$/ days/' | date -f - +%d/%m/%Y) >"$work/dias"
dia=$(date +%F)
# Today as a day number counted from 1899-12-30, as the packets' JSON writes a date ("DataVenda":46384.375).
serial=$(( $(date -u -d "$dia" +%s) / 86400 + 25569 ))
# KORVANE_HOME names the server's home folder to the commands (var/home for scripts/run).
KORVANE_PORT=$tcp KORVANE_HOME=${home:-$root/var/home} timeout 600 bash "$work/tudo.sh" </dev/null >"$work/saida" || true
if [ "$(date +%F)" != "$dia" ]; then echo "passeio: the day changed during the run; run it again" >&2; exit 1; fi
# Dates become placeholders (in a table cell padded to the date's width, so that the columns stay
# aligned), and the milliseconds of a failed connection <n>.
awk -v dias="$work/dias" -v serial="$serial" '
  BEGIN {
    while ((getline l < dias) > 0) {
      split(l, c, " "); k = c[1] + 0
      r = k == 0 ? "hoje" : (k > 0 ? "hoje+" k : "hoje" k)
      rot[c[2]] = "<" r ">"; rot[c[3]] = "<" r ":dd/mm/aaaa>"
    }
  }
  {
    out = ""; rest = $0
    while (match(rest, /[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]|[0-9][0-9]\/[0-9][0-9]\/[0-9][0-9][0-9][0-9]/)) {
      inicio = RSTART; d = substr(rest, RSTART, RLENGTH); depois = substr(rest, RSTART + RLENGTH)
      t = (d in rot) ? rot[d] : d
      if ((d in rot) && depois ~ /^( [0-9][0-9]:[0-9][0-9]:[0-9][0-9](\.[0-9]+)?)? +\|/) {
        hora = ""
        if (match(depois, /^ [0-9][0-9]:[0-9][0-9]:[0-9][0-9](\.[0-9]+)?/)) { hora = substr(depois, 1, RLENGTH); depois = substr(depois, RLENGTH + 1) }
        t = sprintf("%-" (length(d) + length(hora)) "s", t hora)
      }
      out = out substr(rest, 1, inicio - 1) t; rest = depois
    }
    line = out rest
    # A day number after a JSON key that names a date, within 800 days of today: <hoje+1:serial>.
    out = ""; rest = line
    while (match(rest, /"Data[A-Za-z_]*":[0-9][0-9][0-9][0-9][0-9]([^0-9]|$)/)) {
      chave = substr(rest, RSTART, RLENGTH); p = index(chave, ":")
      num = substr(chave, p + 1, 5); k = num - serial
      t = (k >= -800 && k <= 800) ? (k == 0 ? "<hoje:serial>" : (k > 0 ? "<hoje+" k ":serial>" : "<hoje" k ":serial>")) : num
      out = out substr(rest, 1, RSTART - 1) substr(chave, 1, p) t
      rest = substr(rest, RSTART + p + 5)
    }
    line = out rest
    while (match(line, /after [0-9]+ ms/)) line = substr(line, 1, RSTART - 1) "after <n> ms" substr(line, RSTART + RLENGTH)
    print line
  }
' "$work/saida" | awk -v w="$work" '
  /^@@passeio [0-9]+@@$/ { n = $2; sub(/@@$/, "", n); close(f); f = ""; next }
  { if (f == "") f = w "/obtido." (n + 1); print > f }
  END { }
' 
# awk above names each block's output after the marker that precedes it: the first block has none.
falhas=0
for n in $(seq 1 "$total"); do
  linha=$(sed -n "${n}p" "$work/linhas")
  touch "$work/obtido.$n"
  # Blank lines at either end do not count.
  for f in esperado obtido; do
    sed -e :a -e '/^\n*$/{$d;N;ba' -e '}' "$work/$f.$n" | sed '/./,$!d' >"$work/$f.$n.limpo"
  done
  if ! diff -u --label "$doc:$linha (expected)" --label "$doc:$linha (printed)" \
      "$work/esperado.$n.limpo" "$work/obtido.$n.limpo" >"$work/diff.$n"; then
    falhas=$((falhas + 1))
    cat "$work/diff.$n"
  fi
done
if [ "${KORVANE_PASSEIO_GRAVAR:-0}" = 1 ]; then
  awk -v w="$work" '
    /^```/ {
      if (modo == "text") { modo = ""; print; next }
      if (modo != "") { modo = ""; print; next }
      info = substr($0, 4)
      if (info == "sh") { n++; modo = "sh"; ultimo = "sh"; print; next }
      if (info == "text" && ultimo == "sh") {
        print; f = w "/obtido." n ".limpo"
        while ((getline l < f) > 0) print l
        close(f); modo = "text"; ultimo = ""; next
      }
      modo = "outro"; ultimo = ""; print; next
    }
    modo == "text" { next }
    modo == "" && NF > 0 { ultimo = "" }
    { print }
  ' "$doc" >"$work/doc.md"
  cp "$work/doc.md" "$doc"
  echo "passeio: $doc rewritten with the outputs of its $total command blocks"
  exit 0
fi
if [ $falhas -gt 0 ]; then
  echo "passeio: $falhas of $total command blocks of $doc print something else" >&2
  [ -n "$pid" ] && { echo "passeio: the server's output:" >&2; tail -n 30 "$work/servidor.out" >&2; }
  [ -n "$bpe_pid" ] && { echo "passeio: the fake BPe service's output:" >&2; tail -n 10 "$work/bpe-falso.out" >&2; }
  exit 1
fi
echo "passeio: the $total command blocks of $doc print what it says"
