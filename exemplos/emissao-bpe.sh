#!/usr/bin/env bash
# Hands a sold ticket of sale 55301 (db/seed/ZGV/553_BPeEmissao.sql) to TSMBPe.GerarEmissaoBPe as the
# point of sale does after the sale, over REST:
#   exemplos/emissao-bpe.sh [passagem|voucher]
#   passagem (the default)  the BPe 55301: sent to the BPe service (the fake that scripts/run starts),
#                           which issues it and records key and protocol on its sale item 55301
#   voucher                 the VOUCHER 55302: printed by the server (a PDF in the home's Impressao/)
#                           and queued for the agent (BPeAgenteEmissaoVoucher)
# The body: the ticket's print packet exemplos/emissao-bpe-passagem.xml or emissao-bpe-voucher.xml and
# the payment packet emissao-bpe-pagamento.xml, each sent as its bytes, with the trip 40 days from
# today and the sale 400 days before, as the seed dates them; then the request, substitution, BPe and
# session objects of exemplos/emissao-bpe.json (cashier caixa.campinas at agency 0003); not a
# reprint nor a retransmission, no protocol, key or event, and the print asked for. REST answers the
# request object with the print flags the call raised, or {"error":"…"}.
# REST port: KORVANE_PORT + 100 (default 1514), as scripts/run takes it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
case ${1:-passagem} in
  passagem) pacote=emissao-bpe-passagem.xml ;;
  voucher) pacote=emissao-bpe-voucher.xml ;;
  *) echo "usage: exemplos/emissao-bpe.sh [passagem|voucher]" >&2; exit 2 ;;
esac
bytes() { # the bytes of a packet file, its line ends removed and the seed's days in place, as "b1,b2,..."
  tr -d '\n' < "$1" | sed -e "s/@viagem/$(date -d '40 days' +%Y%m%d)/g" -e "s/@venda/$(date -d '400 days ago' +%Y%m%d)/g" \
    | od -An -tu1 -v | tr -s ' \n' ',' | sed 's/^,//;s/,$//'
}
P=$(bytes "$pacote") G=$(bytes emissao-bpe-pagamento.xml)
jq -c --argjson p "[$P]" --argjson g "[$G]" '{_parameters: ([$p, $g] + . + [false, false, "", "", 0, true])}' emissao-bpe.json |
  curl -s -u pdvweb:demo-senha --data-binary @- \
    "http://127.0.0.1:$(( ${KORVANE_PORT:-1414} + 100 ))/datasnap/rest/TSMBPe/%22GerarEmissaoBPe%22/"
echo
