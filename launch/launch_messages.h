// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of the messages that a launch shows.

#include <cstdint>
#include <string>
#include <string_view>

/// Caption of the box that says that no application is associated with a command line.
inline constexpr const char* kNoAssociationCaption = "Application Execution Error";
/// Caption of the box that reports a failed start.
inline constexpr const char* kLaunchFailureCaption = "Error";
/// Caption of the box that says that a path does not answer.
inline constexpr const char* kPathNotAnsweringCaption = "Path Not Answering";

/// "No application is associated with " + the command line + ", create an association by
/// using File Manager."
std::string NoAssociationText(std::string_view commandLine);

/// The report of a start that failed with the shell's error code (below 32). For 31 the whole
/// command line comes first; codes without a text of their own give "Error Launching Program".
std::string LaunchFailureText(std::uintptr_t code, std::string_view commandLine);

/// The report of a program that the safe form refused, from its reason: "Not started: " + the
/// reason + ". Only a program that nobody but you or root could have changed is run."
std::string RunRefusedText(std::string_view reason);

/// "The path " + path + " does not answer: the disk or server it lies on may be busy or gone."
std::string PathNotAnsweringText(std::string_view path);
