#!/usr/bin/env bash
# check-layers.sh on a small tree of its own: clean sources pass, and each
# kind of fault it knows is reported with its file and line.
set -uo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts" "$work/platform" "$work/catalogues"
cp "$src/scripts/check-layers.sh" "$work/scripts/"
cp "$src/platform/messagebox.h" "$work/platform/"
fail() { echo "FAIL: $1" >&2; exit 1; }

write() { printf '%s\n' "$2" > "$work/catalogues/$1"; }

write ok.cpp '#include "platform/messagebox.h"
// A comment may name "错误".
void A() { platform::ShowMessage(platform::MsgIcon::Error, platform::kErrorTitle, QStringLiteral("错误的日期")); }
void B() { platform::ShowError(QStringLiteral("无法写入"), nullptr); }  // under "错误"'
"$work/scripts/check-layers.sh" >/dev/null 2>&1 || fail "clean sources are refused"

expect() {  # name, source line, text the report must hold
    write bad.cpp "$2"
    out=$("$work/scripts/check-layers.sh" 2>&1) && fail "$1: passed"
    grep -qF "$3" <<<"$out" || fail "$1: report lacks '$3': $out"
    grep -qF "catalogues/bad.cpp:1:" <<<"$out" || fail "$1: report lacks the place: $out"
}
expect "inline error title" 'void C() { Show(platform::MsgIcon::Error, QStringLiteral("错误"), text); }' "message titles come from platform"
expect "inline notice title" 'const CatalogueMessage kM{MsgIcon::Information, "提示", "数据已经保存"};' "message titles come from platform"
expect "inline system error title" 'auto t = QString::fromUtf8("系统错误");' "message titles come from platform"
expect "other literal title" 'void D() { platform::ShowMessage(platform::MsgIcon::Error, QStringLiteral("警示"), text); }' "shown under a literal title"
expect "SQL in a window" 'auto q = QStringLiteral("select * from reports");' "SQL text belongs in core/tables/"
expect "cursor walk in a window" 'void E(core::RecordSet& rs) { for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {} }' "not a result cursor"
expect "cursor of a result in a window" 'QString F(const core::QueryResult& r) { return r.rs().Text(1); }' "not a result cursor"
echo "check-layers flags: ok"
