// The core's failures are reported under fixed source names and numbers,
// whatever the file and line of the code that reports them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Utils.h"
#include "engine/core/cApplication.h"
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

// An archive of two files of four bytes, a.bin and b.bin, made from the
// folder "src" beside it; its path.
std::string MakeArchive(const testsupport::TempFolder& dir) {
  std::filesystem::create_directories(dir.File("src"));
  testsupport::WriteFileBytes(dir.File("src/a.bin"), "abcd");
  testsupport::WriteFileBytes(dir.File("src/b.bin"), "0123");
  // The archive is written beside "src" and not inside it, so it cannot become one of its own
  // entries.
  cPAKFile().Create(dir.File("src").c_str(), dir.File("two.pak").c_str());
  return dir.File("two.pak");
}

// An environment variable set for the life of the object, then put back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name(name) {
    // The old value is copied, because the text getenv points to may change with the next setenv.
    // An empty `saved` means the variable was not set at all, and the destructor then removes it
    // instead of leaving an empty one.
    if (const char* old = std::getenv(name)) saved = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (saved) ::setenv(name, saved->c_str(), 1);
    else ::unsetenv(name);
  }
  // A copy would put the old value back a second time, perhaps in the middle of another guard's
  // life.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // The pointer is kept, not the text, so the name must outlive the guard; the callers here pass
  // literals.
  const char* name;
  std::optional<std::string> saved;
};

// The user folder is built under the user's data folder, or under the
// all-users one when the user has none; a file standing where a level of it
// belongs stops it there.
TEST(CoreErrorLines, UserFolder) {
  const testsupport::TempFolder dir;
  // "file" is a regular file, so no folder can be made below it. "company" is a real folder with a
  // regular file inside, so the cases that use it get one level further before they stop.
  testsupport::WriteFileBytes(dir.File("file"), "");
  std::filesystem::create_directories(dir.File("company"));
  testsupport::WriteFileBytes(dir.File("company/Tarnwick"), "");
  // Builds with the user's data folder, or without one and with the given
  // all-users folder.
  auto user = [](std::string folder) {
    // The folder is copied into the returned action, which runs after this call has ended. The
    // guard lives inside the action, so the environment changes just while that case runs.
    return [folder] {
      const ScopedEnv data("XDG_DATA_HOME", folder);
      BuildUserDataFolder();
    };
  };
  auto allUsers = [](std::string folder) {
    return [folder] {
      // Emptying both XDG_DATA_HOME and HOME leaves nothing to derive a user folder from, which
      // sends the build on to XDG_DATA_DIRS.
      const ScopedEnv data("XDG_DATA_HOME", ""), home("HOME", ""), common("XDG_DATA_DIRS", folder);
      BuildUserDataFolder();
    };
  };
  ExpectErrorLines({
      {"no company folder for the user", user(dir.File("file")), "tarnengine", 528},
      {"no game folder in the user's company folder", user(dir.File("company")), "tarnengine", 560},
      {"no company folder for all users", allUsers(dir.File("file")), "tarnengine", 592},
      {"no game folder in the company folder of all users", allUsers(dir.File("company")), "tarnengine", 624},
  });
  // By now the guards have put the real environment back, so the last build of this test does not
  // point at the temporary folder.
  BuildUserDataFolder();
}

TEST(CoreErrorLines, FilesAndRecords) {
  const testsupport::TempFolder dir;
  // Each row gives a title, the action to run, and the source name and number expected in the log.
  // The spelling of the name matters: SetKey and SetValue report as "cinifilereader.h", but
  // NextRecord reports as "cIniFileReader".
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
         // The folder must exist for Open and be gone for Flush. remove takes a folder only when
         // it is empty, so this step also relies on Open not having created x.txt yet.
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
         // The length is passed apart from the text, and char16_t and unsigned short are both 16
         // bits wide here, so the cast changes the type and not the units.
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
         // Apart from its 5000-character key this is an ordinary "key=1" line with its line end,
         // so the length is what NextRecord has to object to.
         testsupport::WriteFileBytes(dir.File("long.txt"), testsupport::Utf16Le(std::wstring(5000, L'x') + L"=1\n"));
         cIniFileReader reader;
         reader.Open(dir.WFile("long.txt").c_str(), -1);
         reader.NextRecord();
       },
       "cIniFileReader", 81},
  });
}

// Writing, reading and extracting archives; the working folder of the test
// program is a folder of its own, where the entries are extracted.
TEST(CoreErrorLines, ArchiveFailures) {
  const testsupport::TempFolder dir;
  // The cases below share this one archive, so each has to leave it under its own path when it
  // ends.
  const std::string pak = MakeArchive(dir);
  // An archive opened, whose file is then taken away.
  auto gone = [&](auto use) {
    // `use` is captured by copy because the parameter is gone when the returned action runs; `dir`
    // and `pak` live as long as the test and go by reference.
    return [&, use] {
      const std::string moved = dir.File("moved.pak");
      cPAKFile archive;
      archive.OpenA(pak.c_str());
      // OpenA succeeds first and the rename follows, so the failure comes from the later use,
      // which has to go back to the file by its path.
      std::filesystem::rename(pak, moved);
      use(archive);
      // Renamed back, or the rows that follow would find no archive to open.
      std::filesystem::rename(moved, pak);
    };
  };
  // An archive opened from the file; extracted entries land on a folder of
  // the same name.
  auto open = [&](auto use) {
    return [&, use] {
      cPAKFile archive;
      archive.OpenA(pak.c_str());
      use(archive);
    };
  };
  auto ontoFolders = [&](auto use) {
    // Built on `open`, so the archive itself is in order and what fails is writing an entry where
    // a folder has its name.
    return open([use](cPAKFile& archive) {
      for (const char* name : {"a.bin", "b.bin"}) {
        // An earlier extraction may have left a file of this name, and create_directory does not
        // replace a file.
        std::filesystem::remove_all(name);
        std::filesystem::create_directory(name);
      }
      use(archive);
      // Takes the folders away again so that they do not block a later extraction in the working
      // folder.
      for (const char* name : {"a.bin", "b.bin"}) std::filesystem::remove_all(name);
    });
  };
  std::filesystem::create_directories(dir.File("empty"));
  // An archive with no entries, needed by two rows: Preload called directly, and Select on the
  // manager.
  cPAKFile().Create(dir.File("empty").c_str(), dir.File("empty.pak").c_str());
  // The first two rows make the same call and expect different numbers, 88 and 234: one failure is
  // reported on more than one level, and a row checks for just one of these reports.
  ExpectErrorLines({
      {"an archive of a folder without a name", [&] { cPAKFile().Create("", dir.File("x.pak").c_str()); },
       "cPAKFile", 88},
      {"and the scan that failed", [&] { cPAKFile().Create("", dir.File("x.pak").c_str()); }, "cPAKFile", 234},
      {"an archive of a folder that does not list",
       [&] { cPAKFile().Create(dir.File("none").c_str(), dir.File("x.pak").c_str()); }, "cPAKFile", 98},
      {"an archive of a file of a long name",
       [&] {
         std::filesystem::create_directories(dir.File("long"));
         // The name has 64 characters and the content a single byte, so the name is the one
         // unusual thing about this file.
         testsupport::WriteFileBytes(dir.File("long/" + std::string(64, 'n')), "x");
         cPAKFile().Create(dir.File("long").c_str(), dir.File("x.pak").c_str());
       },
       "cPAKFile", 132},
      {"an archive written into no folder",
       [&] { cPAKFile().Create(dir.File("src").c_str(), dir.File("none/x.pak").c_str()); }, "cPAKFile", 249},
      {"an archive of a file that does not read",
       [&] {
         std::filesystem::create_directories(dir.File("unread"));
         // The link opens like a file, but its first read is at address 0, which is not mapped.
         // The failure thus comes while the entry's data is being copied, after the folder has
         // been listed.
         std::filesystem::create_symlink("/proc/self/mem", dir.File("unread/mem"));
         cPAKFile().Create(dir.File("unread").c_str(), dir.File("x.pak").c_str());
       },
       "cPAKFile", 333},
      {"preloading an archive of no entries",
       [&] {
         cPAKFile archive;
         archive.OpenA(dir.File("empty.pak").c_str());
         archive.Preload();
       },
       "cPAKFile", 658},
      {"preloading an archive gone since it opened", gone([](cPAKFile& a) { a.Preload(); }), "cPAKFile", 665},
      {"a name a preloaded archive does not hold",
       open([](cPAKFile& a) {
         // Preload changes where the name is looked up: the same missing "c.bin" is reported as
         // 895 after it and as 932 without it.
         a.Preload();
         a.ReadEntryA("c.bin");
       }),
       "cPAKFile", 895},
      {"reading an empty name", open([](cPAKFile& a) { a.ReadEntryA(""); }), "cPAKFile", 914},
      {"reading a name the archive does not hold", open([](cPAKFile& a) { a.ReadEntryA("c.bin"); }), "cPAKFile",
       932},
      {"reading from an archive gone since it opened", gone([](cPAKFile& a) { a.ReadEntryA("a.bin"); }),
       "cPAKFile", 944},
      {"extracting all from an archive gone since it opened", gone([](cPAKFile& a) { a.ExtractAll(); }),
       "cPAKFile", 541},
      {"extracting all onto folders", ontoFolders([](cPAKFile& a) { a.ExtractAll(); }), "cPAKFile", 550},
      {"extracting an empty name", open([](cPAKFile& a) { a.Extract(""); }), "cPAKFile", 1026},
      {"extracting a name the archive does not hold", open([](cPAKFile& a) { a.Extract("c.bin"); }), "cPAKFile",
       1042},
      {"extracting from an archive gone since it opened", gone([](cPAKFile& a) { a.Extract("b.bin"); }),
       "cPAKFile", 1054},
      {"extracting onto a folder", ontoFolders([](cPAKFile& a) { a.Extract("b.bin"); }), "cPAKFile", 1063},
      {"selecting an archive whose preload fails",
       [&] {
         cPAKFileManager& archives = cPAKFileManager::GetInstance();
         const std::wstring empty = dir.WFile("empty.pak");
         archives.Add(empty.c_str());
         archives.Select(empty.c_str(), true);
         // The manager is one shared instance, so what a case adds is cleared before the next case
         // uses it.
         archives.Clear();
       },
       "cPAKFileManager", 114},
  });
}

TEST(CoreErrorLines, ArchivesAndHelpers) {
  const testsupport::TempFolder dir;
  // A null path, an empty path and a path that does not open are separate failures of an archive,
  // with the numbers 407, 435 and 457. The calls without an archive use a fresh cPAKFile on which
  // nothing was opened.
  ExpectErrorLines({
      {"archive added twice",
       [&] {
         cPAKFileManager& archives = cPAKFileManager::GetInstance();
         archives.Add(dir.WFile("a.pak").c_str());
         // No a.pak is created in this folder, so the second Add has to be recognised by its path
         // and not by an opened file.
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
         // Makes "src" as well, which then holds nothing but the subfolder.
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
         // p.txt is not written until the last row, so reporting the null end here shows that the
         // arguments are checked before the file is opened.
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
         // The file has a point line and the right end line, but no "rain0", so the search for the
         // beginning runs through the whole text.
         testsupport::WriteFileBytes(dir.File("p.txt"), testsupport::Utf16Le(L"other\n1;2\n<end>\n"));
         Vec2 points[4];
         LoadPointSection(dir.WFile("p.txt").c_str(), L"rain0", L"<end>", points, 4);
       },
       "utils", 82},
  });
}

}  // namespace
