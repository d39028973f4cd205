#!/usr/bin/env bash
# The walkthrough's comparison: a block whose output differs from its text fails the run and is the
# one named; the same document with that text corrected passes (dates compared as placeholders).
set -uo pipefail
aqui=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
falha() { echo "comparacao: $*"; exit 1; }

bash "$aqui/passeio.sh" "$aqui/comparacao.md" --sem-servidor >"$tmp/saida" 2>&1 && falha "a changed output passed"
grep -q -- "^--- .*comparacao.md:12 (expected)" "$tmp/saida" || { cat "$tmp/saida"; falha "the changed block is not named"; }
grep -q -- "comparacao.md:4 " "$tmp/saida" && { cat "$tmp/saida"; falha "a right block is reported"; }
grep -q -- "^+42$" "$tmp/saida" || { cat "$tmp/saida"; falha "the printed line is not shown"; }

sed 's/^41$/42/' "$aqui/comparacao.md" >"$tmp/certo.md"
bash "$aqui/passeio.sh" "$tmp/certo.md" --sem-servidor >"$tmp/saida" 2>&1 || { cat "$tmp/saida"; falha "the corrected document failed"; }
echo "comparacao: a changed output fails the walkthrough, the corrected one passes"
