#pragma once

#include "draws/DrawRecord.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tarvik {

using DrawList = std::vector<TDrawRecord>;

// The draws with `entered` in date order: it goes before the first draw of its date or a later
// one, and takes the place of a draw of the same date.
DrawList withDrawPlaced(const DrawList& draws, const TDrawRecord& entered);

// Operations on the draw file. Every operation opens, uses and closes the file; failures throw
// FileError naming the file and the cause. Only a regular file (or a link to one) is used as the
// draw file: a pipe, a device or a folder is refused without being read or waited for.
//
// Writers take the writer lock first (an advisory lock on "<file>.lock" beside the file): one
// writer at a time, in this program and in every other one; a second writer waits a few seconds,
// then gives up with an error.
namespace drawfile {

// The largest draw file read: four million records, far beyond any real history (a daily draw
// for eleven thousand years) and the longest synthetic histories the benchmarks time.
inline constexpr std::uintmax_t MaxFileBytes = std::uintmax_t{128} << 20;

// All whole records; bytes after the last whole record are ignored. A missing file, and one larger
// than MaxFileBytes, is an error.
DrawList readAll(const std::filesystem::path& file);

// Writes the records after the last whole record of an existing file (a partial tail is
// overwritten, so records stay aligned), and flushes them to disk.
void append(const std::filesystem::path& file, const DrawList& records);

// Creates the file empty, or truncates it.
void createEmpty(const std::filesystem::path& file);

// Replaces the file's records: a new, exclusively created temporary file in the same folder is
// written, flushed to disk and renamed over the file, then the folder is flushed. At every
// moment the file holds either the old or the new records; a failure leaves it unchanged and
// removes the temporary file. A file that is a link stays a link: its target is replaced.
void rewrite(const std::filesystem::path& file, const DrawList& records);

// The writer lock, held while the object lives. Throws FileError when another writer holds it
// longer than waitMs.
class WriterLock {
  public:
    explicit WriterLock(const std::filesystem::path& file, int waitMs = 5000);
    ~WriterLock();
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;

  private:
    int handle_ = -1;
};

// The same operations for a caller that holds the writer lock already.
namespace locked {
void append(const std::filesystem::path& file, const DrawList& records);
void createEmpty(const std::filesystem::path& file);
void rewrite(const std::filesystem::path& file, const DrawList& records);

// Writes the next bytes of a file's new content.
using ByteSink = std::function<void(const void* data, std::size_t size)>;

// Replaces any file's content with what `produce` writes to the sink, as safely as rewrite
// replaces the draw file's records (a temporary file in the same folder, flushed, renamed over
// the file, the folder flushed; a link stays a link). Also for other files kept under a writer
// lock of their own.
void replaceContent(const std::filesystem::path& file, const std::function<void(const ByteSink&)>& produce);
} // namespace locked

} // namespace drawfile

// The draw file as an in-memory snapshot, reused while the file is unchanged (same size and
// modification time); writes through this object replace the snapshot.
class DrawHistory {
  public:
    explicit DrawHistory(std::filesystem::path file);

    const std::filesystem::path& path() const { return file_; }
    // Something of the file's name is there (behind a link): reading anything but a regular
    // file is then refused, so that a pipe or a device is reported, not taken for a missing file.
    bool exists() const;

    // The current records; reads the file again only when it changed. Throws FileError.
    std::shared_ptr<const DrawList> snapshot();

    void append(const DrawList& records);
    void createEmpty();
    // Replaces the records. The change was made to the last snapshot: when another program has
    // changed the file since, nothing is written and FileError says so (its change is kept).
    void rewrite(const DrawList& records);
    // Reads the file and writes what `change` makes of its records, all under the writer lock,
    // so that no other writer's change can come in between. A missing file counts as empty;
    // `change` returns no value to write nothing.
    void modify(const std::function<std::optional<DrawList>(const DrawList&)>& change);

    // Forget the snapshot, so that the next access reads the file.
    void invalidate();

    // Held for the length of a command: the file is checked at the first snapshot only, later
    // ones reuse it without asking the file system (writes through this object still replace it).
    class Hold {
      public:
        explicit Hold(DrawHistory& history);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

      private:
        DrawHistory& history_;
    };

  private:
    struct Stamp {
        std::uintmax_t size = 0;
        std::int64_t modified = 0;  // modification time in the file system's ticks
        std::uint64_t identity = 0; // the file's inode and device, where the system has them
        bool operator==(const Stamp&) const = default;
    };
    bool currentStamp(Stamp& stamp) const;

    std::filesystem::path file_;
    std::shared_ptr<const DrawList> records_;
    Stamp stamp_{};
    int holds_ = 0;
    bool heldChecked_ = false;     // the file was checked since the outermost hold began
    std::optional<Stamp> basedOn_; // the file as the last snapshot read it
};

} // namespace tarvik
