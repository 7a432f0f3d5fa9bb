// Registers the constructor of every application-type class of this layer
// with the catalogue of application types (GruppiApplicazioni), which lives
// below and cannot name them. Called once at start-up by the program and by
// every test that creates documents; calling it again changes nothing.
#pragma once

void RegistraTipiApplicazione();
