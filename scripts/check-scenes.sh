#!/usr/bin/env bash
# Keeps the scene files to the kit's way of saying things (run by ctest):
#
#   scripts/check-scenes.sh <what> [scene folder]
#
#   bits     a bit of another scene's record is named once, in
#            CrossSceneBits.h, and reached through that name: no bare
#            (record, bit) pair of numbers, no bit set on a record by hand;
#   eases    an ease curve is named (kEase... of engine/core/Ease.h), never
#            written as its number;
#   engine   a scene and the kit itself reach the engine through the kit
#            (Gui(), Sound(), Events(), CurrentProfile() of
#            common/SceneEngine.h, the frame's Profile(), Post, RestartSound,
#            ...), never through a singleton's GetInstance(): only
#            common/SceneEngine.cpp, where those are made, names one;
#            a scene's own log lines go through the kit too;
#   functions  no function of the scenes or the kit runs over 60 lines.
#
# Prints every offending line with its file and line number and fails when
# there is one.
set -euo pipefail
what="${1:?usage: scripts/check-scenes.sh bits|eases|engine|functions [scene folder]}"
root="${2:-$(cd "$(dirname "$0")/.." && pwd)/game/scenes}"
[[ -d "$root" ]] || { echo "check-scenes: no folder $root" >&2; exit 2; }

# The scene files: every source under a floor's folder; the kit (common/)
# and the shared header are the places these names are made.
scene_files() {
  find "$root" -mindepth 2 -type f \( -name '*.cpp' -o -name '*.h' \) -not -path "$root/common/*" | sort
}

# The scene files and the kit's, but the one that makes the kit's helpers.
kit_and_scene_files() {
  find "$root" -mindepth 2 -type f \( -name '*.cpp' -o -name '*.h' \) -not -path "$root/common/SceneEngine.cpp" | sort
}

# Lines of the files listed by $2 (scene_files unless named) matching the
# Perl pattern $1, comments left out.
offending() {
  "${2:-scene_files}" | xargs grep -nP -- "$1" | grep -vP '^[^:]+:\d+:\s*//' || true
}

report() {
  local title="$1" found="$2"
  [[ -z "$found" ]] && return 0
  echo "check-scenes: $title" >&2
  echo "$found" >&2
  return 1
}

case "$what" in
  bits)
    # IsSet(bit, record) and its kin: a second argument is a record.
    pairs="$(offending '\bIs(Set|Clear)\([^()]*,')"
    # A record's bits written by hand instead of SetOwnBit / SetOtherBit.
    by_hand="$(offending '(RecordOf|GetSceneState)\([^()]*\)->bits')"
    status=0
    report "a bit of another record as a bare pair (name it in CrossSceneBits.h):" "$pairs" || status=1
    report "a record's bits set by hand (SetOwnBit, SetOtherBit):" "$by_hand" || status=1
    exit $status
    ;;
  eases)
    # The tweens and the helpers that take a curve, with a number of the
    # curves' range (100 and up) among their arguments: the scenes write no
    # literal ids, so such a number can only be a curve.
    tween='\b(Fade|FadeFromTo|ResizeTo|ScaleBy|ScaleFromTo|ResizeAbout|MoveTo|MoveAtSpeed|MoveAlongCurve|RotateTo|RotateAbout|RotateBy|RotateAboutBy|ScrollTexCoords|ZoomTexCoords|Rotate3D[XYZ]|TypeText|MoveCentreTo|Swing|TurnLever|ScrollWalls|MoveLadder)\(.*[(,]\s*1\d\d\s*[,)]'
    calls="$(offending "$tween")"
    # Ease(t, curve, p) with a number for the curve.
    direct="$(offending '\bEase\((?:[^(),]|\([^()]*\))*,\s*-?[1-9]\d*\s*[,)]')"
    # A row's or table's curve field given as a number.
    fields="$(offending '\.(ease|sizeEase|curve)\s*=\s*-?[1-9]')"
    status=0
    report "an ease curve written as its number (name it: kEase...):" \
      "$(printf '%s\n' "$calls" "$direct" "$fields" | sed '/^$/d')" || status=1
    exit $status
    ;;
  engine)
    # Every singleton but the log, which reports the same way from every
    # layer; a scene writes its lines through the kit all the same.
    status=0
    report "an engine singleton reached past the kit (Gui, Sound, Events, Profile, ...):" \
      "$(offending '\b(?!cLog::)\w+::GetInstance\(\)' kit_and_scene_files)" || status=1
    report "a scene's log line written past the kit (LogError, LogDetail):" \
      "$(offending '\bcLog::GetInstance\(\)')" || status=1
    exit $status
    ;;
  functions)
    # A definition is a line ending in "{" that opens no namespace, type,
    # table or statement; it runs to the "}" alone at its own indentation.
    # Anything else back at that indentation first (a lambda in a table)
    # was no definition. Counted from that line to the brace, both in.
    long="$(find "$root" -type f \( -name '*.cpp' -o -name '*.h' \) | sort | xargs awk -v limit=60 '
      FNR == 1 { open = 0 }
      open && $0 == indent "}" {
        if (FNR - start + 1 > limit) printf "%s:%d: %d lines\n", FILENAME, start, FNR - start + 1
        open = 0
        next
      }
      open && $0 !~ /^[ \t]*$/ && $0 !~ /^#/ && match($0, /^ */) && RLENGTH <= length(indent) { open = 0 }
      !open && /^ *[A-Za-z_~].*[)a-z] *\{$/ && !/^ *(namespace|class|struct|enum|union|if|for|while|switch|else|do|try|extern|case|return)[^A-Za-z0-9_]/ && !/= *\{$/ {
        match($0, /^ */)
        indent = substr($0, 1, RLENGTH)
        start = FNR
        open = 1
      }')"
    report "a function over 60 lines (split it into steps of its own):" "$long"
    ;;
  *)
    echo "check-scenes: unknown check '$what'" >&2
    exit 2
    ;;
esac
