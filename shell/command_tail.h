#pragma once

// The part of a command line after the program's own name and the blanks
// that follow it: what the program was asked to open ("-new", "-clipboard"
// or a path, quoted or not). Points into `commandLine`; never null.
const wchar_t* CommandTail(const wchar_t* commandLine);

// Whether a tail names no file at all: nothing but quotes and blanks, as
// `""""` or `" "` give. Such a tail opens nothing and is not stored.
bool NamesNoFile(const wchar_t* tail);
