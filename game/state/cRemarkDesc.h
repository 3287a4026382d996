#pragma once

// Payload of EV_PLAY_REMARK (108218): up to three remark sounds played one
// after another; -1 ends the list, and the fourth entry is always the end.
struct cRemarkDesc {
  int soundIds[4] = {-1, -1, -1, -1};
};
