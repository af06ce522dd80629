/*
 * Reads the lock files kept beside documents and replaces a file with a temporary one in a single
 * rename. SafeReplaceFile first returns at once when the temporary already is the target, then
 * asks IsFileLockedByOther, which reads the lock through ReadLockFile; when another holder shows,
 * it reports through NotifyLockedFile and deletes the temporary. Otherwise it tells the host's
 * open document of the target before and after ReplaceTarget. ReplaceTarget checks the target,
 * copies the temporary into the target's folder through CopyIntoFolder when it lies elsewhere, and
 * renames it over the target. Each False result comes with the temporary file removed and the
 * target as it was.
 */
#include "RT_FileOwnership.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "RT_ClientServerInterface.h"
#include "RT_Workspace.h"
#include "hostapi/RegularFile.h"
#include "hostapi/TempFiles.h"
#include "Rt_Util.h"

namespace fs = std::filesystem;

namespace {

size_t LastSeparator(const std::string& s) { return s.find_last_of("/\\"); }

std::string FileNameOnly(const std::string& s) {
  auto p = LastSeparator(s);
  return p == std::string::npos ? s : s.substr(p + 1);
}

bool Exists(const std::string& p) {
  std::error_code ec;
  return fs::exists(p, ec);
}

void RemoveQuietly(const std::string& p) {
  std::error_code ec;
  fs::remove(p, ec);
}

// Copies Source into a new temporary file in Folder; its name, or empty on failure. Live holds
// it in the host's table of temporary files until it is renamed.
std::string CopyIntoFolder(const std::string& Source, const std::string& Folder, const std::string& Name,
                           hostapi::LiveTempFile& Live) {
  // The template lies in the target's folder ("." when none is given) and starts with a dot; e.g.
  // folder "/p" and name "a.dat" give "/p/.a.dat.XXXXXX". mkstemp needs the six trailing X's and a
  // writable buffer, hence the vector copy with its terminator.
  std::string tmpl = (Folder.empty() ? std::string(".") : Folder) + "/." + Name + ".XXXXXX";
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  // mkstemp fills in the X's in buf and creates the file exclusively; when it fails there is
  // nothing to clean up yet.
  int out = mkstemp(buf.data());
  if (out < 0) return {};
  std::string tmp = buf.data();
  // From here on Live holds the new name in the host's table, for as long as the caller keeps
  // Live.
  Live.Begin(tmp);
  int in = hostapi::OpenRegularFile(Source, nullptr);
  // A failed open (negative descriptor) makes ok false, so the loop is skipped and the empty copy
  // is removed below.
  bool ok = in >= 0;
  char chunk[65536];
  while (ok) {
    ssize_t n = read(in, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // End of file (0) ends the copy successfully; a read error other than EINTR fails it.
      ok = n == 0;
      break;
    }
    // write may store fewer bytes than asked, so the inner loop goes on from done until the chunk
    // is out, retrying on EINTR; a zero or failed write stops the copy.
    for (ssize_t done = 0; ok && done < n;) {
      ssize_t w = write(out, chunk + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      ok = w > 0;
      if (ok) done += w;
    }
  }
  if (in >= 0) close(in);
  // umask can only be read by setting it, so it is set to 0 and put back at once. The copy then
  // gets 0666 less the mask instead of the 0600 that mkstemp gives; e.g. mask 022 gives 0644.
  mode_t mask = umask(0);
  umask(mask);
  // fsync makes the data durable before the rename can turn it into the target.
  ok = ok && fchmod(out, 0666 & ~mask) == 0 && fsync(out) == 0;
  // close runs even when ok is already false, so the descriptor is always closed; a failing close
  // also fails the copy.
  ok = close(out) == 0 && ok;
  if (!ok) {
    RemoveQuietly(tmp);
    return {};
  }
  return tmp;
}

bool SameFile(const std::string& A, const std::string& B) {
  if (A == B) return true;
  std::error_code ec;
  // Paths are first compared made absolute and lexically normal, so "./a" and "a" match without
  // touching the disk; equivalent is asked only when both paths exist.
  fs::path a = fs::absolute(A, ec).lexically_normal();
  fs::path b = fs::absolute(B, ec).lexically_normal();
  if (a == b) return true;
  return Exists(A) && Exists(B) && fs::equivalent(A, B, ec);
}

}  // namespace

std::string GetLockFileName(const std::string& FileName) {
  auto p = LastSeparator(FileName);
  std::string folder = p == std::string::npos ? std::string() : FileName.substr(0, p + 1);
  // E.g. "/lib/parts.dat" gives "/lib/~$parts.dat_loc"; a name without a folder gets a lock name
  // without one too.
  return folder + "~$" + FileNameOnly(FileName) + "_loc";
}

bool ReadLockFile(const std::string& FileName, TFileOwnershipDetails& Details) {
  Details = {};
  std::string lock = GetLockFileName(FileName);
  // A lock file is a few short lines; never a FIFO or device, which would block the read.
  std::string text;
  // At most 1 MiB (1u << 20 bytes) is read; a missing or unreadable lock file gives False with
  // Details left empty.
  if (!hostapi::ReadRegularFile(lock, text, 1u << 20, nullptr)) return false;
  std::istringstream in(text);
  std::string line;
  // A lock file is a few short lines; anything past these bounds is not read.
  for (int lines = 0; lines < 1000 && std::getline(in, line); ++lines) {
    // Long lines are cut to 4096 characters, and a CR left by CRLF line ends is dropped before the
    // keys are matched.
    if (line.size() > 4096) line.resize(4096);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // rfind(key, 0) tests the key as a prefix. The value starts one character past the key (13 for
    // the 12 letters of ComputerName, 9 for UserName, 10 for ProcessID), so "UserName=u1" gives
    // "u1" and a bare key gives an empty value; a later line with the same key overwrites an
    // earlier one.
    if (line.rfind("ComputerName", 0) == 0)
      Details.ComputerName = line.size() > 13 ? line.substr(13) : std::string();
    else if (line.rfind("UserName", 0) == 0)
      Details.UserName = line.size() > 9 ? line.substr(9) : std::string();
    else if (line.rfind("ProcessID", 0) == 0)
      Details.ProcessID = line.size() > 10 ? line.substr(10) : std::string();
  }
  // All three values must be non-empty; a lock that lacks any of them counts as no lock.
  return !Details.ComputerName.empty() && !Details.UserName.empty() && !Details.ProcessID.empty();
}

bool IsLockHolderAlive(const TFileOwnershipDetails& Details) {
  // A lock from another computer (compared without letter case) is taken as alive, since its
  // process can't be probed from here.
  if (!SameTextEq(Details.ComputerName, GetComputerNameStr())) return true;
  char* End = nullptr;
  long long Pid = std::strtoll(Details.ProcessID.c_str(), &End, 10);
  // The whole ProcessID must be a decimal number in 1..INT32_MAX; e.g. "12a" or "0" count as a
  // dead holder.
  if (End == Details.ProcessID.c_str() || *End != '\0' || Pid <= 0 || Pid > INT32_MAX) return false;
  if (Pid == getpid()) return true;
  // Signal 0 only probes. Success, or EPERM (the process exists but may not be signalled), means
  // the process is still there.
  return kill(static_cast<pid_t>(Pid), 0) == 0 || errno == EPERM;
}

bool IsFileLockedByOther(const std::string& FileName, std::string& ComputerName, std::string& UserName) {
  ComputerName.clear();
  UserName.clear();
  try {
    TFileOwnershipDetails d;
    if (!ReadLockFile(FileName, d)) return false;
    ComputerName = d.ComputerName;
    UserName = d.UserName;
    // Held by another unless computer, user and process id all match this process; the same user
    // on this computer in another process still counts as another holder.
    return !(SameTextEq(d.ComputerName, GetComputerNameStr()) && SameTextEq(d.UserName, GetUserNameStr()) &&
             SameTextEq(d.ProcessID, std::to_string(getpid())));
  } catch (...) {
    // Any exception while reading counts as locked, so a target whose lock can't be examined is
    // left alone.
    return true;
  }
}

void NotifyLockedFile(const std::string& FileName, const std::string& ComputerName, const std::string& UserName,
                      int Mode) {
  // Any mode other than 1 or 2 shows nothing; a workspace or panel that comes back empty skips the
  // message without an error.
  if (Mode == 1) {
    IPtr<IWorkspace> W;
    OleCheck(GetWorkspace(W), "Cannot reach the workspace");
    if (!W) return;
    IPtr<IMessagePanel> Panel;
    OleCheck(W->GetMessagePanel(Panel.put()), "Cannot reach the message panel");
    if (!Panel) return;
    OleCheck(Panel->AddMessage("[Locked File]",
                               FileNameOnly(FileName) + " is used by " + UserName + " on " + ComputerName +
                                   ". You will not be able to save your changes.",
                               "Corvane Designer", FileName, "WorkspaceManager:OpenObject", "FileName=" + FileName,
                               73),
             "Cannot add a message");
  } else if (Mode == 2) {
    ShowWarningDialog(FileNameOnly(FileName) + " is used and locked by " + UserName + " on " + ComputerName +
                          ".\nYou will not be able to save your changes.",
                      "Warning");
  }
}

bool SafeReplaceFile(const std::string& TempFileName, const std::string& TargetFileName) {
  return SafeReplaceFile(TempFileName, TargetFileName, nullptr);
}

namespace {

// The replace itself: the target's checks, the copy into its folder, the rename.
bool ReplaceTarget(const std::string& TempFileName, const std::string& TargetFileName, std::string* Why) {
  // A temporary file that is already gone counts as success, with nothing replaced and the target
  // as it was.
  if (!Exists(TempFileName)) return true;
  // The text of CheckWriteTarget's refusal becomes Why, and the temporary is dropped so that a
  // refused save leaves no stray file.
  if (std::string refused; !hostapi::CheckWriteTarget(TargetFileName, &refused)) {
    if (Why) *Why = refused;
    RemoveQuietly(TempFileName);
    return false;
  }
  // The rename must happen inside the target's folder to replace the target in one step.
  std::error_code ec;
  fs::path target(TargetFileName);
  fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::string source = TempFileName;
  bool copied = false;
  hostapi::LiveTempFile live;
  // Folders are compared absolute and normalized. A temporary in another folder, possibly on
  // another file system where rename can't go, is first copied next to the target.
  if (fs::absolute(fs::path(TempFileName), ec).parent_path().lexically_normal() !=
      fs::absolute(folder, ec).lexically_normal()) {
    source = CopyIntoFolder(TempFileName, folder.string(), target.filename().string(), live);
    if (source.empty()) {
      if (Why) *Why = "\"" + TargetFileName + "\" could not be written: " + std::strerror(errno);
      RemoveQuietly(TempFileName);
      return false;
    }
    copied = true;
  }
  // rename over an existing file replaces it in one step, so readers see either the old target or
  // the new one, never a partial file.
  if (rename(source.c_str(), TargetFileName.c_str()) != 0) {
    if (Why) *Why = "\"" + TargetFileName + "\" could not be replaced: " + std::strerror(errno);
    RemoveQuietly(source);
    // When a copy was the source, the original temporary is removed as well, so neither file is
    // left after a failure.
    if (copied) RemoveQuietly(TempFileName);
    return false;
  }
  if (copied) RemoveQuietly(TempFileName);
  return true;
}

}  // namespace

bool SafeReplaceFile(const std::string& TempFileName, const std::string& TargetFileName, std::string* Why) {
  // A temporary that already is the target needs no move; returning here also keeps it from being
  // removed as a leftover.
  if (SameFile(TempFileName, TargetFileName)) return true;
  std::string computer, user;
  if (IsFileLockedByOther(TargetFileName, computer, user)) {
    if (Why)
      *Why = "\"" + TargetFileName + "\" is used by " + (user.empty() ? std::string("another user") : user) + " on " +
             (computer.empty() ? std::string("another computer") : computer) + " (lock file \"" +
             GetLockFileName(TargetFileName) + "\"); it was left as it was";
    // The lock also goes to the workspace's message panel, whether or not Why was given.
    NotifyLockedFile(TargetFileName, computer, user, 1);
    RemoveQuietly(TempFileName);
    return false;
  }
  // The host's open document of the target is told around the replace, so that it does not
  // take the new file for a foreign edit; the second notice comes whatever the replace did.
  IPtr<IServerDocument> Document;
  // Without a client, or when the host has no document open at this path, both notices are
  // skipped.
  if (IPtr<IClient> Client = GetClient()) OleCheck(Client->GetDocumentByPath(TargetFileName, Document.put()), "GetDocumentByPath");
  if (Document) OleCheck(Document->BeforeFileReplace(), "BeforeFileReplace");
  bool Replaced = false;
  try {
    Replaced = ReplaceTarget(TempFileName, TargetFileName, Why);
  } catch (...) {
    // An exception from the replace still sends AfterFileReplace, without OleCheck so that its
    // status can't take the place of the exception in flight, and is then rethrown.
    if (Document) Document->AfterFileReplace();
    throw;
  }
  if (Document) OleCheck(Document->AfterFileReplace(), "AfterFileReplace");
  return Replaced;
}
