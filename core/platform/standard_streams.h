#pragma once

// Whether standard error goes to a terminal (or console), where progress may be shown.
bool StandardErrorIsTerminal();

// Makes standard output pass bytes as they are: on Windows it would turn LF into CR LF.
void SetStandardOutputBinary();
