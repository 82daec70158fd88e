#pragma once
// The commands of pavelin-cli, each one function of its table entry
// (cli_commands.cpp). They report their own failures and return the exit
// status.

#include <QString>

class CSecret;
class CSession;

// cmd_records.cpp, for clip: the text that a --field value (1 to 6, note or
// a label; empty: the field labelled as a password's, else field 2) names in
// the record under the command's KEY, deciphered (asking for the password)
// when it is protected. False (reported) when there is no such record or
// field, or the password is not given.
bool ReadRecordText(CSession& s, const QString& field, CSecret& text);

// cmd_store.cpp: the file as it is.
int CmdInit(CSession& s);
int CmdCheck(CSession& s);
int CmdStoreKeys(CSession& s);
int CmdStoreGet(CSession& s);
int CmdStorePut(CSession& s);
int CmdStoreDel(CSession& s);
// cmd_records.cpp: categories, records and the password.
int CmdCategories(CSession& s);
int CmdList(CSession& s);
int CmdShow(CSession& s);
int CmdSearch(CSession& s);
int CmdAdd(CSession& s);
int CmdEdit(CSession& s);
int CmdRm(CSession& s);
int CmdPasswd(CSession& s);
int CmdTotp(CSession& s);
// cmd_csv.cpp: CSV files.
int CmdExport(CSession& s);
int CmdImport(CSession& s);
// cmd_backup.cpp: a copy of the file.
int CmdBackup(CSession& s);
// cmd_clip.cpp: a text on the clipboard.
int CmdClip(CSession& s);
// cmd_generate.cpp: new passwords.
int CmdGenerate(CSession& s);
// cmd_merge.cpp: another copy of the file brought in.
int CmdMerge(CSession& s);
