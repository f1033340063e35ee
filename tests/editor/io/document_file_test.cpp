#include "editor/io/document_file.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "document_file_fixture.h"
#include "support/linux_process.h"

namespace {

using DocumentFileReading = DocumentFileTest;

// A script that removes the file it is given, then says it is done.
constexpr char REMOVE_SCRIPT[] = "import os, sys\nos.unlink(sys.argv[1])\nopen(sys.argv[2], 'w').close()\n";

// Another program removes the file between the open and the reading: every
// way the loader reads, pieces, the kept head and the whole file, still gets
// all of what was opened.
TEST_F(DocumentFileReading, ReadsWhatWasOpenedAfterAnotherProgramRemovesIt)
{
    std::string bytes;
    for (int i = 0; bytes.size() < 3 * DocumentFile::HEAD_BYTES / 2; ++i) bytes += "line " + std::to_string(i) + "\r\n";
    const std::wstring path = WriteBytes(L"removed.txt", bytes);
    const std::wstring script = WriteBytes(L"remove.py", REMOVE_SCRIPT);
    const std::wstring done = PathOf(L"removed.done");

    DocumentFile file;
    ASSERT_EQ(file.Open(path.c_str()), DocumentFile::READ);
    ASSERT_TRUE(StartLinuxPython(UnixPathOf(script), "\"" + UnixPathOf(path) + "\" \"" + UnixPathOf(done) + "\""));
    ASSERT_TRUE(AwaitFile(done, 10000)) << "the Linux side did not run";
    ASSERT_FALSE(FileExists(path)) << "the name is gone";

    // A piece past the head, one inside it, then the whole file.
    std::string read;
    ASSERT_TRUE(file.StartPieces(DocumentFile::HEAD_BYTES, file.Length()));
    while (file.Fill(DocumentFile::READ_BYTES) && file.Available()) {
        read.append(reinterpret_cast<const char*>(file.Bytes()), file.Available());
        file.Consume(file.Available());
    }
    EXPECT_EQ(read, bytes.substr(DocumentFile::HEAD_BYTES));
    ASSERT_TRUE(file.StartPieces(0, 16));
    ASSERT_TRUE(file.Fill(16));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.Bytes()), file.Available()), bytes.substr(0, 16));
    FileBytes whole;
    ASSERT_EQ(file.ReadWhole(whole), DocumentFile::READ);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(whole.data.get()), static_cast<size_t>(whole.length)), bytes);
    EXPECT_FALSE(file.ReadFailed());
}

}  // namespace
