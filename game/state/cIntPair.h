#pragma once

// Payload of EV_OPEN_CLOSEUP (107431): the close-up menu to open (first) and
// a component group of it that does not count as part of the close-up when
// a click on the shade decides whether to close it (second, -1: none).
struct cIntPair {
  int first = -1;
  int second = -1;
};
