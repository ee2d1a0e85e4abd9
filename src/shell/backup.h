// SPDX-License-Identifier: MIT
#pragma once
// The backup offered at the exit: a copy of the league's *.dat and *.cfg files to the backup
// disk, done in-process. The backup disk is drive A: (gridvane.ini "drive.A = <directory>");
// when A: is not mapped the copy goes to the folder BACKUP in the start directory.
#include <string>

#include "platform/files.h"

namespace gv {

struct Session;

// True when the exit offers a backup: the data directory lies on a drive other than the start
// drive, and that drive is not A or B.
bool BackupOffered(const std::string& dataDrive);

// The backup directory (DOS form).
std::string BackupDirectory(const Session& s);

// Copies every *.dat and *.cfg file of the current (data) directory into the directory `target`
// (DOS form), creating it when missing; returns the number of files copied.
int CopyLeagueFiles(FileSystem& files, const std::string& target);

// The question, the disk prompt and the copy, when BackupOffered.
void OfferBackup(Session& s);

}  // namespace gv
