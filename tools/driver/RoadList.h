#pragma once

#include <string>
#include <string_view>
#include <vector>

// The whole road's list (tests/playthrough/road.list): one leg a line, '#'
// starting a comment; a leg is one run of the program, one or more
// stretches joined by '+':
//   <script>            the whole script (its name without .play)
//   <script> <part>     its stretch from the line `part <part>` to the next
//                       part line or the end
// A line `stop` ends the road that plays through: the legs after it keep
// the story's order but are not yet joined into one run (the whole-road run
// stops there; the strategy guide goes on through them).
// Read by the whole-road run and by the data kit's strategy guide, so that
// both follow one road.
struct cRoadList {
  struct cStretch {
    std::string script;
    std::string part;  // empty: the whole script
  };
  struct cLeg {
    int line = 0;  // in the list
    std::vector<cStretch> stretches;
    bool joined = true;  // false after the list's `stop` line
  };
  struct cError {
    bool ok = true;
    int line = 0;
    std::string message;
  };

  // The legs of a list; a malformed line fails with its number.
  static cError Parse(std::string_view list, std::vector<cLeg>* legs);
  // The steps of one stretch: the script with every line outside the
  // stretch blanked (so that line numbers stay the script's own). False
  // when the script has no such part.
  static bool Cut(std::string_view script, const std::string& part, std::string* stretch);
};
