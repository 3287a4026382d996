#!/bin/sh
# Compiler launcher: every compile goes through ccache except the making of
# a precompiled header. ccache has handed back a header made from older
# sources when the build tree already held one beside it (seen with several
# checkouts sharing one cache), and the sources built on it then fail with
# "redefinition of class ...". Making the header afresh costs one compile per
# target, and only when one of its headers changed.
#
# usage: ccache-launcher.sh <ccache> <compiler> <args...>
ccache=$1
shift
for arg in "$@"; do
  case $arg in
    c++-header | c-header) exec "$@" ;;
  esac
done
# ccache keeps objects built with a precompiled header only when told that
# the header's macros and time stamps may be taken as they are.
CCACHE_SLOPPINESS=pch_defines,time_macros exec "$ccache" "$@"
