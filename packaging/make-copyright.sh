#!/bin/sh
# Writes the package's machine-readable copyright file: the template with the word
# lists' paths filled in, and each word list's own copyright file, word for word, as
# the text of its licence field (each line indented by one space, and an empty line
# written as a lone full stop, as the format asks) where the template names it on a
# line of its own: @WORD_LIST_NOTICE@ for Full.Dic's list, @ANSWER_WORDS_NOTICE@ for
# Common.txt's lists.
#
# usage: make-copyright.sh <template> <word list> <word list's copyright file>
#                          <answer word lists' folder> <their copyright file> <output>
set -eu
template=$1 word_list=$2 notice=$3 answer_words=$4 answer_notice=$5 output=$6

# The notice as the lines of a licence field, into the file $2.
indent_notice() {
  [ -s "$1" ] || { echo "make-copyright: no copyright file $1" >&2; exit 1; }
  # A line that is only a full stop would read back as an empty line.
  if grep -qx '[[:space:]]*\.[[:space:]]*' "$1"; then
    echo "make-copyright: $1 has a line holding only a full stop" >&2
    exit 1
  fi
  sed -e 's/^[[:space:]]*$/./' -e 's/^/ /' "$1" >"$2"
}
indent_notice "$notice" "$output.word-list"
indent_notice "$answer_notice" "$output.answer-words"

escape() { printf '%s\n' "$1" | sed 's/[\\&|]/\\&/g'; }
sed -e "s|@WORD_LIST@|$(escape "$word_list")|g" \
    -e "s|@WORD_LIST_COPYRIGHT@|$(escape "$notice")|g" \
    -e "s|@ANSWER_WORDS@|$(escape "$answer_words")|g" \
    -e "s|@ANSWER_WORDS_COPYRIGHT@|$(escape "$answer_notice")|g" \
    -e "/^@WORD_LIST_NOTICE@\$/{r $output.word-list" -e 'd;}' \
    -e "/^@ANSWER_WORDS_NOTICE@\$/{r $output.answer-words" -e 'd;}' \
    "$template" >"$output.tmp"
rm -f "$output.word-list" "$output.answer-words"
mv "$output.tmp" "$output"
