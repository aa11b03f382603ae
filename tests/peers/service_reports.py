"""The stand-in web service's report scripts: newest version, usage
statistics and the error log."""

import json

import flatjson
from service_store import Transaction

UP_TO_DATE = 'ACTUALIZADO'


class ReportScripts:
    def _do_version(self, req, f, ep):
        return self._meta('version_answer', UP_TO_DATE)

    def _do_statistics(self, req, f, ep):
        kept = [(k, v) for k, v in f.pairs if k != 'frase_clau']
        with Transaction(self._db):
            self._db.execute('INSERT INTO statistics(received, fields) VALUES(?,?)', (self._stamp(), json.dumps(kept)))
        return 'CORRECTO'

    def _do_errors(self, req, header, objects, ep):
        device = flatjson.value(header, 'ANDROID_ID')
        program = flatjson.value(header, 'VERSION_PROGRAMA')
        stamp = self._stamp()
        rows = [(device, flatjson.value(o, 'ID'), flatjson.value(o, 'FECHA_ERROR'), flatjson.value(o, 'TIPO'),
                 flatjson.value(o, 'DESCRIPCION'), program, stamp) for o in objects]
        with Transaction(self._db):
            self._db.executemany('INSERT OR REPLACE INTO errors(device, error_id, fecha, tipo, descripcion, program, '
                                 'received) VALUES(?,?,?,?,?,?,?)', rows)
        return 'CORRECTO'
