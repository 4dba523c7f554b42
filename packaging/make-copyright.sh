#!/bin/sh
# Writes the package's machine-readable copyright file: the template with the word
# list's paths filled in, followed by the word list's own copyright file, word for
# word, as the text of its licence field (each line indented by one space, and an
# empty line written as a lone full stop, as the format asks).
#
# usage: make-copyright.sh <template> <word list> <word list's copyright file> <output>
set -eu
template=$1 word_list=$2 notice=$3 output=$4

[ -s "$notice" ] || { echo "make-copyright: no copyright file $notice" >&2; exit 1; }
# A line that is only a full stop would read back as an empty line.
if grep -qx '[[:space:]]*\.[[:space:]]*' "$notice"; then
  echo "make-copyright: $notice has a line holding only a full stop" >&2
  exit 1
fi

escape() { printf '%s\n' "$1" | sed 's/[\\&|]/\\&/g'; }
{
  sed -e "s|@WORD_LIST@|$(escape "$word_list")|g" \
      -e "s|@WORD_LIST_COPYRIGHT@|$(escape "$notice")|g" "$template"
  sed -e 's/^[[:space:]]*$/./' -e 's/^/ /' "$notice"
} >"$output.tmp"
mv "$output.tmp" "$output"
