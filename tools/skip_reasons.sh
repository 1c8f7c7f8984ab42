#!/bin/sh
# Says why each test that CTest skipped did not run, read from the JUnit file of the
# run (ctest --output-junit FILE): ctest's own summary names those tests but not the
# reason each gave. The reason is the test's own line: GoogleTest's message after
# GTEST_SKIP(), an end-to-end script's "skipped: ..." line, else its last line.
#
#   tools/skip_reasons.sh JUNIT_FILE
set -eu

junit=$1
[ -f "$junit" ] || exit 0

awk '
  function unescape(text) {
    gsub(/&lt;/, "<", text); gsub(/&gt;/, ">", text); gsub(/&quot;/, "\"", text)
    gsub(/&apos;/, "\047", text); gsub(/&#10;/, " ", text); gsub(/&amp;/, "\\&", text)
    return text
  }
  function attribute(line, name,    rest) {
    rest = line
    if (!sub(".*[ \t]" name "=\"", "", rest)) return ""
    sub(/".*/, "", rest)
    return unescape(rest)
  }
  function report(    reason) {
    reason = e2e_reason != "" ? e2e_reason : (gtest_reason != "" || gtest_seen ? gtest_reason : last_line)
    if (reason == "") reason = skip_message
    if (reason == "") reason = "(it gave no reason)"
    if (!count++) print "\nWhy the tests above did not run:"
    print "  " name ": " reason
  }
  /<testcase / {
    name = attribute($0, "name"); skipped = ($0 ~ /status="notrun"/)
    in_output = 0; in_gtest = 0; gtest_seen = 0; e2e_reason = ""; gtest_reason = ""; last_line = ""; skip_message = ""
  }
  skipped && /<skipped / { skip_message = attribute($0, "message") }
  skipped && /<system-out>/ { in_output = 1; sub(/.*<system-out>/, "") }
  skipped && in_output {
    line = $0
    done = sub(/<\/system-out>.*/, "", line)
    line = unescape(line)
    if (in_gtest && line ~ /^\[  SKIPPED \]/) in_gtest = 0
    else if (in_gtest) gtest_reason = gtest_reason (gtest_reason == "" ? "" : " ") line
    else if (!gtest_seen && line ~ /: Skipped$/) in_gtest = gtest_seen = 1
    if (e2e_reason == "" && line ~ /^skipped: /) e2e_reason = substr(line, 10)
    if (line ~ /[^ \t]/) last_line = line
    if (done) in_output = 0
  }
  skipped && /<\/testcase>/ { report(); skipped = 0 }
' "$junit"
