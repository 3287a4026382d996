/*
 * Reads named sections of "x;y" lines from a text file and hands each point to a callback. Open
 * either rewinds the file already held or reads a new one, and ReadSection then scans forward from
 * the reader's current record. Number checking is separate from conversion, so a malformed line
 * still yields a point and is only counted as damage. Damage goes to the log through one flag,
 * which is cleared when another file is read.
 */
#include "engine/core/cPointListFile.h"

#include <cwctype>
#include <string>
#include <string_view>

#include "engine/core/Utils.h"
#include "engine/core/cLog.h"
#include "platform/system/Files.h"
#include "platform/system/Text.h"

namespace {

// A number and nothing else (spaces around it allowed).
bool IsNumber(std::wstring_view piece) {
  while (!piece.empty() && std::iswspace(static_cast<wint_t>(piece.front()))) piece.remove_prefix(1);
  while (!piece.empty() && std::iswspace(static_cast<wint_t>(piece.back()))) piece.remove_suffix(1);
  if (!piece.empty() && (piece.front() == L'+' || piece.front() == L'-')) piece.remove_prefix(1);
  // The exponent is checked and cut off first, so the loop below sees only the mantissa: "1.5e-3"
  // leaves "1.5" once "-3" has passed as a signed whole number. A bare "2e" fails because no
  // digits follow.
  const size_t exponent = piece.find_first_of(L"eE");
  if (exponent != std::wstring_view::npos) {
    std::wstring_view power = piece.substr(exponent + 1);
    if (!power.empty() && (power.front() == L'+' || power.front() == L'-')) power.remove_prefix(1);
    if (power.empty() || power.find_first_not_of(L"0123456789") != std::wstring_view::npos) return false;
    piece = piece.substr(0, exponent);
  }
  bool digits = false, point = false;
  for (wchar_t c : piece) {
    if (c >= L'0' && c <= L'9') {
      digits = true;
    } else if (c == L'.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // At least one digit is required, so an empty piece, a lone sign or "." is not a number.
  return digits;
}

// The first two numbers of an "x;y" line (missing ones are 0); false when
// the line is not exactly two numbers.
bool ParsePoint(const wchar_t* line, Vec2& out) {
  const std::wstring_view text(line);
  const size_t cut = text.find(L';');
  const std::wstring_view x = text.substr(0, cut);
  const std::wstring_view rest = cut == std::wstring_view::npos ? std::wstring_view() : text.substr(cut + 1);
  const std::wstring_view y = rest.substr(0, rest.find(L';'));
  // The point is filled in before the line is judged: "3;4;5" gives (3, 4) and "7" gives (7, 0),
  // and both return false.
  out = Vec2{ParseFloat(std::wstring(x).c_str()), ParseFloat(std::wstring(y).c_str())};
  return cut != std::wstring_view::npos && rest.find(L';') == std::wstring_view::npos && IsNumber(x) && IsNumber(y);
}

}  // namespace

cPointListFile::OpenResult cPointListFile::Open(const wchar_t* file) {
  if (!file || !*file) return OpenResult::NoName;
  // The same file is only rewound, which also keeps its reported flag, so its damage is not logged
  // again for each section.
  if (plat::EqualNoCase(file, fileName.c_str())) {
    reader.Rewind();
    return OpenResult::Opened;
  }
  reported = false;
  if (!reader.Open(file, -1)) {
    fileName = L"noname";
    return OpenResult::Failed;
  }
  fileName = file;
  return OpenResult::Opened;
}

bool cPointListFile::OpenOrReport(const wchar_t* file) { return OpenOrReportAt(file, nullptr); }

bool cPointListFile::OpenOrReport(const wchar_t* file, const cReportLines& lines) {
  return OpenOrReportAt(file, &lines);
}

bool cPointListFile::OpenOrReportAt(const wchar_t* file, const cReportLines* lines) {
  const OpenResult result = Open(file);
  if (result == OpenResult::Opened) return true;
  if (result == OpenResult::NoName) {
    if (lines != nullptr)
      LogError(lines->noName);
    else
      LOG_ERROR();
    cLog::GetInstance().Log(L"Point list: no file named");
    return false;
  }
  if (lines != nullptr) LogError(lines->cannotOpen);
  // A file that cannot be read is named by the file reader already; one that
  // reads but holds no text is not.
  if (!plat::CanReadFile(file)) return false;
  if (lines == nullptr) LOG_ERROR();
  LogDataFile(file);
  cLog::GetInstance().Log(L"Point list: an empty file");
  return false;
}

int cPointListFile::ReadSection(const wchar_t* beginName, const wchar_t* endName,
                                const std::function<void(const Vec2&)>& visit) {
  if (!beginName || !endName) return 0;
  bool inside = false;
  bool ended = false;
  int count = 0;
  int damaged = 0;
  // Scanning starts where the last read stopped. A section that lies earlier in the file is found
  // only after Open has rewound the reader.
  while (cIniFileReader* record = reader.NextRecord()) {
    const wchar_t* line = record->GetValue();
    if (!inside) {
      inside = plat::EqualNoCase(line, beginName);
      continue;
    }
    if (plat::EqualNoCase(line, endName)) {
      ended = true;
      break;
    }
    Vec2 point;
    // A damaged line is still visited and counted, so the callback's points keep matching the
    // section's lines one for one.
    if (!ParsePoint(line, point)) ++damaged;
    if (visit) visit(point);
    ++count;
  }
  // Only the first matching problem is logged, the most basic one first. A section with 5 lines, 2
  // of them damaged, that also lacks its end line is reported for the damaged lines alone.
  const wchar_t* problem = !inside       ? L"Point list: no such section"
                           : count == 0  ? L"Point list: an empty section"
                           : damaged > 0 ? L"Point list: lines that are not two numbers, in section"
                           : !ended      ? L"Point list: the file ends inside section"
                                         : nullptr;
  if (problem != nullptr) ReportDamage(problem, beginName);
  return count;
}

void cPointListFile::ReportDamage(const wchar_t* problem, const wchar_t* section) {
  if (reported) return;
  reported = true;
  LOG_ERROR();
  LogDataFile(fileName);
  cLog::GetInstance().LogText(problem, section);
}
