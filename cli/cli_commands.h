#pragma once
// The commands of pavelin-cli, each one function of its table entry
// (cli_commands.cpp). They report their own failures and return the exit
// status.

class CSession;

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
int CmdAdd(CSession& s);
int CmdRm(CSession& s);
int CmdPasswd(CSession& s);
// cmd_csv.cpp: CSV files.
int CmdExport(CSession& s);
int CmdImport(CSession& s);
// cmd_backup.cpp: a copy of the file.
int CmdBackup(CSession& s);
// cmd_merge.cpp: another copy of the file brought in.
int CmdMerge(CSession& s);
