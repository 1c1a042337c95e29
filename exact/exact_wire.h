// The system and the answer as bytes between the client and the worker process.
#pragma once

#include "exact/exact_answer.h"

#include <optional>
#include <string>
#include <string_view>

namespace tebrisol {

// Each field is its length in decimal, ":" and its bytes; the answer ends with a field "end",
// so that one cut short (a worker stopped at its bound) is told from a whole one.
std::string EncodeSystem(const TypedSystem& system);
std::optional<TypedSystem> DecodeSystem(std::string_view bytes);
std::string EncodeAnswer(const ExactAnswer& answer);
// nullopt for anything but a whole answer.
std::optional<ExactAnswer> DecodeAnswer(std::string_view bytes);

// Writes all of `bytes` to the descriptor, past interrupted writes; false on an error.
bool WriteAll(int fd, std::string_view bytes);

// The system reaches a worker waiting in reserve as a descriptor of the file that holds it, sent
// over a local socket: one small message, which never blocks the sender.
bool SendDescriptor(int socket, int fd);
// The descriptor received, or -1 (the socket closed, or no descriptor came).
int ReceiveDescriptor(int socket);

} // namespace tebrisol
