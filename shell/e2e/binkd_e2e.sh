#!/usr/bin/env bash
# The outbound as the mailer reads it: a .req and an empty .ilo for 2:2448/1,
# written as FLOX writes them, make a binkd (client only) call a second binkd
# on 127.0.0.1 that answers the file requests through an SRIF responder. The
# requested files arrive, a password reaches the responder and is needed,
# and binkd cleans the outbound.
source "$(dirname "$0")/harness.sh" "$1"
source "$(dirname "$0")/fixtures/binkd_pair.sh"

bp_setup
bp_publish FIRST.ZIP "the first file"
bp_publish SECOND.ZIP "the second file" GEHEIM
bp_publish THIRD.ZIP "not for a wrong password" RICHTIG

printf 'FIRST.ZIP\r\nSECOND.ZIP !GEHEIM\r\nTHIRD.ZIP !FALSCH\r\n' > "$BP_OUTBOUND/09900001.req"
: > "$BP_OUTBOUND/09900001.ilo"

bp_start_answer
bp_call
bp_stop_answer

bp_expect_received FIRST.ZIP "the first file"
bp_expect_received SECOND.ZIP "the second file"
bp_expect_not_received THIRD.ZIP
bp_expect_request_line "FIRST.ZIP"
bp_expect_request_line "SECOND.ZIP !GEHEIM"
bp_expect_request_line "THIRD.ZIP !FALSCH"
grep -qxF "AKA 2:2448/100@fidonet" "$BP_ROOT/responder.log" || bp_fail "the responder saw another caller"
bp_expect_outbound_clean
e2e_pass
