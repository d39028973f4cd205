#!/usr/bin/env bash
# The demo tele-sale 87000 of agency 0002 (db/seed/*/304_LinkAntiFraude.sql), as the point of sale asks:
#   the payment link: the demo service is down (a dead local port), so the answer is "Request Error ...";
#   the links the outside service recorded for the sale (one row) and whether an analysis approved it (true);
#   a new analysis of the card in exemplos/analise-antifraude.json: down too, "Erro ao analisar anti fraude:
#   Request Error ...", and no analysis row is added.
# Point PagamentoPorLinkURL and AntifraudeTelevendaURL at the real services to get a link and a verdict.
# Packets come back as arrays of bytes. REST port: KORVANE_PORT + 100 (default 1514), as scripts/run takes it.
set -euo pipefail
cd "$(dirname "$0")"
base=http://127.0.0.1:$(( ${KORVANE_PORT:-1414} + 100 ))/datasnap/rest/TSMPagamento
curl -s -u pdvweb:demo-senha "$base/GerarLinkDePagamento/87000/87000/(11)%2098888-7777/beatriz%40example.com/188.8"
echo
curl -s -u pdvweb:demo-senha "$base/CarregarLinkDePagamento/87000"
echo
curl -s -u pdvweb:demo-senha "$base/ConsultarAnaliseAntiFraude/87000"
echo
curl -s -u pdvweb:demo-senha --data-binary @analise-antifraude.json "$base/%22EnviarAnaliseAntiFraude%22/"
echo
