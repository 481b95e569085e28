#!/usr/bin/env bash
# Checks the layering of the sources and where SQL text may stand. Each layer
# is a library of its own that links only the ones below it, so a call that
# climbs fails to link; these include rules also catch what a header alone
# brings in (inline code, constants):
#  1. nothing under core/ or platform/ includes a subsystem folder or mainwindow/;
#  2. platform/ includes nothing of core/, no subsystem includes mainwindow/,
#     the data layer (core/data, core/tables, the session) no window header;
#  3. no window source holds SQL: select/insert/update/delete string literals
#     stand only in the table modules (core/tables/), the data layer
#     (core/data/), db/, tests/ and bench/;
#  4. message titles come from platform/messagebox.h: no title text written
#     as a literal elsewhere ("错误", "提示", "系统错误" ...), and no message
#     shown under a literal title;
#  5. no window source walks a result cursor (MoveFirst, MoveNext, Eof, rs()):
#     the table modules hand windows values.
# Prints each offending line and exits 1 when there is one.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
subsystems='editor|imaging|printing|query|catalogues|templates|mainwindow'
status=0

report() {
  echo "check-layers: $1" >&2
  printf '%s\n' "$2" | sed 's/^/  /' >&2
  status=1
}

sources() { find "$@" -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null; }

hits=$(sources core platform | xargs -r grep -nE "^\s*#\s*include\s*[\"<]($subsystems)/" || true)
[ -n "$hits" ] && report "core/ and platform/ may not include a subsystem or the main window" "$hits"

hits=$(sources platform | xargs -r grep -nE '^\s*#\s*include\s*["<]core/' || true)
[ -n "$hits" ] && report "platform/ may not include core/" "$hits"

hits=$(sources core/data core/tables core/session.h core/session.cpp \
         | xargs -r grep -nE '^\s*#\s*include\s*["<]core/(window|skin|startup|settings|filedialog|serialports)' || true)
[ -n "$hits" ] && report "the data layer may not include a window header" "$hits"

hits=$(sources editor imaging printing query catalogues templates | xargs -r grep -nE '^\s*#\s*include\s*["<]mainwindow/' || true)
[ -n "$hits" ] && report "a subsystem may not include the main window" "$hits"

# A string literal that reads as a statement; comment lines are skipped.
sql='"[^"]*\b(select\b[^"]*\bfrom|insert\s+into|update\s+[^" ]+\s+set|delete\s+from)\b'
hits=$(sources core platform editor imaging printing query catalogues templates mainwindow \
         | grep -vE '^(core/tables|core/data)/' \
         | xargs -r grep -niE "$sql" | grep -vE '^[^:]+:[0-9]+:\s*(//|\*)' || true)
[ -n "$hits" ] && report "SQL text belongs in core/tables/ (or db/)" "$hits"

# The titles platform/messagebox.h names; a literal of one of them elsewhere
# (comments skipped, trailing ones cut) is an inline title.
titles=$(sed -nE 's/^inline const QString k[A-Za-z]*Title = QStringLiteral\("([^"]+)"\);.*/\1/p' platform/messagebox.h \
           | paste -sd'|' -)
if [ -n "$titles" ]; then
  hits=$(sources core editor imaging printing query catalogues templates mainwindow \
           | xargs -r grep -nE "\"($titles)\"" | grep -vE '^[^:]+:[0-9]+:\s*(//|\*)' \
           | sed -E 's#//.*$##' | grep -E "\"($titles)\"" || true)
  [ -n "$hits" ] && report "message titles come from platform/messagebox.h (kErrorTitle ...)" "$hits"
fi
hits=$(sources core editor imaging printing query catalogues templates mainwindow \
         | xargs -r grep -nE '\bShowMessage\(\s*[^,()]+,\s*(QStringLiteral\(|QString::fromUtf8\(|tr\()?"' || true)
[ -n "$hits" ] && report "a message is shown under a literal title" "$hits"

# Only the data layer and the table modules walk a result cursor.
cursor='\b(MoveFirst|MoveNext|MovePrevious|MoveLast)\(|\bEof\(\)|\brs\(\)'
hits=$(sources core platform editor imaging printing query catalogues templates mainwindow \
         | grep -vE '^(core/tables|core/data)/' \
         | xargs -r grep -nE "$cursor" | grep -vE '^[^:]+:[0-9]+:\s*(//|\*)' || true)
[ -n "$hits" ] && report "windows take values from the table modules, not a result cursor" "$hits"

[ $status -eq 0 ] && echo "check-layers: ok"
exit $status
