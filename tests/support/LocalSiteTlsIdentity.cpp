#include "support/LocalSiteTlsIdentity.h"

namespace qm {

const char* LocalSiteTlsIdentity::certificatePem()
{
    return R"(-----BEGIN CERTIFICATE-----
MIIBfjCCASWgAwIBAgIUZcVWcLXnYaBfT5lxOgl8aAdGiOUwCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIyNjEwMzUyOFoYDzIxMjYxMjAy
MTAzNTI4WjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAAR6KyIBpT8Q6lg24fXi3wCboHgUIeNfwINGEnSmyNqNqwPC4/AJGxgy
+suxVXZCBrXnNoxnv8iyMcG36rvMk3OZo1MwUTAdBgNVHQ4EFgQUmEsCLhuDv+VM
bURUamMLKokg3WEwHwYDVR0jBBgwFoAUmEsCLhuDv+VMbURUamMLKokg3WEwDwYD
VR0TAQH/BAUwAwEB/zAKBggqhkjOPQQDAgNHADBEAiBabxanvjLOG6nwPntckjvY
Iruxp2S8lbe3jOmQspdO9AIgdAmCIngmKVOEDrCMDrk/IzI6b58qmqRpHzSaS548
Lok=
-----END CERTIFICATE-----
)";
}

const char* LocalSiteTlsIdentity::privateKeyPem()
{
    return R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQg2+6Woj53dPGBoj5R
Haif2ysmiD3qqa0Q3MbsqIMrLyOhRANCAAR6KyIBpT8Q6lg24fXi3wCboHgUIeNf
wINGEnSmyNqNqwPC4/AJGxgy+suxVXZCBrXnNoxnv8iyMcG36rvMk3OZ
-----END PRIVATE KEY-----
)";
}

}  // namespace qm
