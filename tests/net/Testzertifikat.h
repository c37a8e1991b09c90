#pragma once
// A self-signed certificate for 127.0.0.1 with its key, for the test server's
// https: trusted only where a test hands it to the client.
inline constexpr const char* TESTZERTIFIKAT =
    "-----BEGIN CERTIFICATE-----\n"
    "MIIBkTCCATagAwIBAgIUUYk0DjifSH7UVJ0yN6KgQtMPRXYwCgYIKoZIzj0EAwIw\n"
    "FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIwNzIzMTkzOFoYDzIxMjYxMTEz\n"
    "MjMxOTM4WjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO\n"
    "PQMBBwNCAASnz1xOHsWdGh8ADg/4NZsScey3xpSDilssXO4UlS5r5kS/l0/WFBtr\n"
    "diZ3J267Eup9vo9ew6dAqqX/NfebT36bo2QwYjAdBgNVHQ4EFgQUGdX+jgwv8sJg\n"
    "41VoRZe16lZI6sYwHwYDVR0jBBgwFoAUGdX+jgwv8sJg41VoRZe16lZI6sYwDwYD\n"
    "VR0TAQH/BAUwAwEB/zAPBgNVHREECDAGhwR/AAABMAoGCCqGSM49BAMCA0kAMEYC\n"
    "IQDmCUDEO2f8viQrwbU7Hx5F0KnOG95a7LEte3sfgwIDYwIhAMAu9o+KZNRexqGV\n"
    "FAjyHQ+0KMGhsa/EpkrdGAfbi9vi\n"
    "-----END CERTIFICATE-----\n";

inline constexpr const char* TESTSCHLUESSEL =
    "-----BEGIN PRIVATE KEY-----\n"
    "MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgip/7t6Pxbt7LAhCP\n"
    "lWWWLknoQQE3+o8jBhd9H0IzzLqhRANCAASnz1xOHsWdGh8ADg/4NZsScey3xpSD\n"
    "ilssXO4UlS5r5kS/l0/WFBtrdiZ3J267Eup9vo9ew6dAqqX/NfebT36b\n"
    "-----END PRIVATE KEY-----\n";
