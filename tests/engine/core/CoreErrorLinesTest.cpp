// The core's failures are reported under fixed source names and numbers,
// whatever the file and line of the code that reports them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Utils.h"
#include "engine/core/cBinaryCipher.h"
#include "engine/core/cFileReader.h"
#include "engine/core/cFileWriter.h"
#include "engine/core/cIniFileReader.h"
#include "engine/core/cPAKFile.h"
#include "engine/core/cPAKFileManager.h"
#include "tests/support/ErrorLineCases.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using testsupport::ExpectErrorLines;

TEST(CoreErrorLines, FilesAndRecords) {
  const testsupport::TempFolder dir;
  ExpectErrorLines({
      {"reader, null path", [] { cFileReader().Load(nullptr, -1); }, "cFileReader", 25},
      {"reader, missing file",
       [&] { cFileReader().Load(dir.WFile("none.txt").c_str(), -1); }, "cFileReader", 104},
      // A regular file that opens, but whose first read fails.
      {"reader, a file that does not read", [] { EXPECT_FALSE(cFileReader().Load(L"/proc/self/mem", -1)); },
       "cFileReader", 146},
      {"writer, folder gone before the write",
       [&] {
         std::filesystem::create_directory(dir.File("sub"));
         cFileWriter writer;
         writer.Open(dir.WFile("sub/x.txt").c_str(), false, -1);
         std::filesystem::remove(dir.File("sub"));
         writer.Flush();
         writer.Close();
       },
       "cFileWriter", 103},
      {"cipher mode 0, unit too large",
       [] {
         unsigned short unit = 0xFFFF;
         cBinaryCipher().Encode(&unit, 1, 0);
       },
       "cBinaryCipher", 28},
      {"record key too long",
       [] {
         const std::u16string units(5000, u'k');
         cIniFileReader().SetKey(reinterpret_cast<const unsigned short*>(units.data()), 5000);
       },
       "cinifilereader.h", 32},
      {"record value too long",
       [] {
         const std::u16string units(5000, u'v');
         cIniFileReader().SetValue(reinterpret_cast<const unsigned short*>(units.data()), 5000);
       },
       "cinifilereader.h", 55},
      {"record text too long",
       [&] {
         testsupport::WriteFileBytes(dir.File("long.txt"), testsupport::Utf16Le(std::wstring(5000, L'x') + L"=1\n"));
         cIniFileReader reader;
         reader.Open(dir.WFile("long.txt").c_str(), -1);
         reader.NextRecord();
       },
       "cIniFileReader", 81},
  });
}

TEST(CoreErrorLines, ArchivesAndHelpers) {
  const testsupport::TempFolder dir;
  ExpectErrorLines({
      {"archive added twice",
       [&] {
         cPAKFileManager& archives = cPAKFileManager::GetInstance();
         archives.Add(dir.WFile("a.pak").c_str());
         archives.Add(dir.WFile("a.pak").c_str());
         archives.Clear();
       },
       "cPAKFileManager", 15},
      {"archive that does not open",
       [&] {
         cPAKFileManager::GetInstance().Add(dir.WFile("none.pak").c_str());
         cPAKFileManager::GetInstance().Clear();
       },
       "cPAKFileManager", 24},
      {"selecting an archive never added",
       [&] { cPAKFileManager::GetInstance().Select(dir.WFile("none.pak").c_str(), false); },
       "cPAKFileManager", 107},
      {"an archive of a folder with a subfolder",
       [&] {
         std::filesystem::create_directories(dir.File("src/sub"));
         cPAKFile().Create(dir.File("src").c_str(), dir.File("out.pak").c_str());
       },
       "cPAKFile", 123},
      {"an archive made without paths", [] { cPAKFile().Create(nullptr, nullptr); }, "cPAKFile", 211},
      {"an archive opened without a path", [] { cPAKFile().Open(nullptr); }, "cPAKFile", 407},
      {"an archive opened with an empty path", [] { cPAKFile().OpenA(""); }, "cPAKFile", 435},
      {"an archive that does not open", [&] { cPAKFile().Open(dir.WFile("none.pak").c_str()); }, "cPAKFile", 457},
      {"extracting all without an archive", [] { cPAKFile().ExtractAll(); }, "cPAKFile", 518},
      {"preloading without an archive", [] { cPAKFile().Preload(); }, "cPAKFile", 618},
      {"asking for a null name", [] { cPAKFile().Exists(nullptr); }, "cPAKFile", 716},
      {"reading a null name", [] { cPAKFile().ReadEntry(nullptr); }, "cPAKFile", 809},
      {"reading without an archive", [] { cPAKFile().ReadEntryA("a.txt"); }, "cPAKFile", 909},
      {"extracting without an archive", [] { cPAKFile().Extract("a.txt"); }, "cPAKFile", 1021},
      {"splitting a null wide path", [] { SplitPathW(nullptr, nullptr, 0, nullptr, 0); }, "utils",
       251},
      {"splitting a null path", [] { SplitPathA(nullptr, nullptr, 0, nullptr, 0); }, "utils", 328},
      {"reading a missing file whole",
       [&] { ReadWholeFile(dir.WFile("none.xml").c_str(), nullptr, 0); }, "utils", 718},
      {"point section, null file",
       [] {
         Vec2 points[4];
         LoadPointSection(nullptr, L"a", L"<end>", points, 4);
       },
       "utils", 20},
      {"point section, null end",
       [&] {
         Vec2 points[4];
         LoadPointSection(dir.WFile("p.txt").c_str(), L"a", nullptr, points, 4);
       },
       "utils", 26},
      {"point section, missing file",
       [&] {
         Vec2 points[4];
         LoadPointSection(dir.WFile("none.txt").c_str(), L"a", L"<end>", points, 4);
       },
       "utils", 45},
      {"point section, no begin line",
       [&] {
         testsupport::WriteFileBytes(dir.File("p.txt"), testsupport::Utf16Le(L"other\n1;2\n<end>\n"));
         Vec2 points[4];
         LoadPointSection(dir.WFile("p.txt").c_str(), L"rain0", L"<end>", points, 4);
       },
       "utils", 82},
  });
}

}  // namespace
