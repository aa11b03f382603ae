"""The stand-in web service's attachment files: the upload script and the
GET of Copies_users/..."""

import os
import re
import tempfile

from service_store import Transaction, norm_email

TEXT = 'text/plain; charset=utf-8'
_SAFE_PART = re.compile(r'^[A-Za-z0-9_+\-][A-Za-z0-9_+\-.]{0,99}$')
_EXTENSION = re.compile(r'^[A-Za-z0-9]{1,10}$')


def safe_part(part):
    """A file or folder name taken from a request: no separators, no "..", not empty or over-long."""
    return bool(_SAFE_PART.match(part or '')) and '..' not in part


class FileScripts:
    def _account_folder(self, user_key, account):
        return os.path.join(self.copies_dir, user_key + '-Tallyro_copies', 'Adjuntos', account)

    def _do_file_upload(self, req, f, ep):
        email = f.get('usuario')
        key, why = self._login(email, f.get('password'))
        if key is None:
            return ('Tallyro 3:ERROR LOGIN USER NO EXISTE' if why == 'no_user'
                    else 'Tallyro 3:ERROR LOGIN PASS INCORRECTO')
        email = norm_email(email)
        part = next((p for p in (req.parts or []) if p.get('name') == 'uploadedfile' and p.get('filename')), None)
        if part is None:
            return 'ERROR=FICHERO'
        account, file_id = f.get('id_cuenta_fichero'), f.get('id_fichero')
        stem, dot, extension = part['filename'].replace('\\', '/').rpartition('/')[2].rpartition('.')
        if not (safe_part(account) and safe_part(file_id) and dot and _EXTENSION.match(extension)):
            return 'ERROR=NOMBRE'
        if not re.match(r'^-?\d+$', f.get('tipo_fichero')):
            return 'ERROR=DATOS'
        if self._owner(account) != email:
            return 'ERROR=CUENTA'
        folder = self._account_folder(key, account)
        os.makedirs(folder, exist_ok=True)
        name = file_id + '.' + extension
        content = part.get('content') or b''
        fd, temp = tempfile.mkstemp(dir=folder, prefix='.upload-')
        try:
            with os.fdopen(fd, 'wb') as out:
                out.write(content)
            os.chmod(temp, 0o644)
            relative = os.path.relpath(os.path.join(folder, name), self.copies_dir)
            with Transaction(self._db):
                old = self._db.execute('SELECT path FROM files WHERE account=? AND file_id=?',
                                       (account, file_id)).fetchone()
                self._db.execute('INSERT OR REPLACE INTO files(account, file_id, path, kind, item, created, size) '
                                 'VALUES(?,?,?,?,?,?,?)', (account, file_id, relative, f.get('tipo_fichero'),
                                                           f.get('id_item'), f.get('fecha_backup'), len(content)))
                os.replace(temp, os.path.join(folder, name))
        except BaseException:
            if os.path.exists(temp):
                os.remove(temp)
            raise
        if old and old[0] != relative:
            try:
                os.remove(os.path.join(self.copies_dir, old[0]))
            except FileNotFoundError:
                pass
        return 'COMPLETE'

    def _serve_copy(self, rest, head_only):
        parts = rest.split('/')
        if not parts or any(p in ('', '.', '..') or '\\' in p or '\0' in p for p in parts):
            return 404, b'404 Not Found', TEXT
        path = os.path.join(self.copies_dir, *parts)
        real_root = os.path.realpath(self.copies_dir)
        real = os.path.realpath(path)
        if not real.startswith(real_root + os.sep) or not os.path.isfile(real):
            return 404, b'404 Not Found', TEXT
        with open(real, 'rb') as source:
            data = source.read()
        return 200, (b'' if head_only else data), 'application/octet-stream'
