#pragma once

#include "draws/DrawRecord.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace tarvik {

using DrawList = std::vector<TDrawRecord>;

// The draws with `entered` in date order: it goes before the first draw of its date or a later
// one, and takes the place of a draw of the same date.
DrawList withDrawPlaced(const DrawList& draws, const TDrawRecord& entered);

// Operations on the draw file. Every operation opens, uses and closes the file; failures throw
// FileError naming the file and the cause.
namespace drawfile {

// All whole records; bytes after the last whole record are ignored. A missing file is an error.
DrawList readAll(const std::filesystem::path& file);

// Writes the records after the last whole record of an existing file (a partial tail is
// overwritten, so records stay aligned).
void append(const std::filesystem::path& file, const DrawList& records);

// Creates the file empty, or truncates it.
void createEmpty(const std::filesystem::path& file);

// Writes all records to the temporary file, flushes it to disk and renames it over the file.
// A failure before the rename leaves the file unchanged (and the temporary file behind).
void rewrite(const std::filesystem::path& file, const std::filesystem::path& temporary,
             const DrawList& records);

} // namespace drawfile

// The draw file as an in-memory snapshot, reused while the file is unchanged (same size and
// modification time); writes through this object replace the snapshot.
class DrawHistory {
  public:
    explicit DrawHistory(std::filesystem::path file);

    const std::filesystem::path& path() const { return file_; }
    bool exists() const;

    // The current records; reads the file again only when it changed. Throws FileError.
    std::shared_ptr<const DrawList> snapshot();

    void append(const DrawList& records);
    void createEmpty();
    void rewrite(const std::filesystem::path& temporary, const DrawList& records);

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
        std::int64_t modified = 0; // modification time in the file system's ticks
        bool operator==(const Stamp&) const = default;
    };
    bool currentStamp(Stamp& stamp) const;

    std::filesystem::path file_;
    std::shared_ptr<const DrawList> records_;
    Stamp stamp_{};
    int holds_ = 0;
    bool heldChecked_ = false; // the file was checked since the outermost hold began
};

} // namespace tarvik
