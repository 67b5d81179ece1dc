// The texts the recovery of unsaved text shows: what came back at the start, what did not and
// why, and whether unsaved text is being kept at all.
#pragma once

#include <cstdint>
#include <string>

#include "core/state_folder.h"

namespace kestal::recovery_texts {

// What is wrong with a level or file of the state folder, as "<path> is a symbolic link".
std::string Fault(const StateCheck& check);

// Unsaved text is not kept: no recovery folder can be used.
std::string NoRecoveryFolder(const StateCheck& check);
// A level of the state folder that fails its checks, left as it is.
std::string LevelNotUsed(const StateCheck& check);
// Journals cannot be written (for a few seconds now), and when they can again.
std::string WritingFails(const std::string& folder, int error);
std::string WritingWorksAgain(const std::string& folder);

std::string BroughtBackHeading();
std::string NotBroughtBackHeading();
std::string FilesChangedHeading();
// A document brought back with what its journal held before the damage; whereKept as KeptAs
// words it.
std::string BroughtBackInPart(const std::string& caption, const std::string& whereKept);
// The title of a document window brought back in part.
std::string IncompleteTitle(const std::string& caption);
// Why a journal was not brought back, and where it is now.
std::string Unreadable(const StateCheck& check);
std::string ReadFailed(const std::string& path, int error);
std::string DamagedAt(const std::string& path, std::uint64_t byte);
std::string OtherVersion(const std::string& path);
std::string FileChanged(const std::string& caption);
std::string KeptAs(const std::string& path);

}  // namespace kestal::recovery_texts
